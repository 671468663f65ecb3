/*
 * Checks the engine connection against a scripted fake client, so no network is needed and
 * outcomes are fixed in advance. A test scripts one step for each request it expects, builds a
 * record, passes it to Create, and then reads state, error, progress or body from the connection.
 * The fake also keeps the requests it was given, which is how address, method, fields and headers
 * are checked. Scripts must be set before Create, because the request is started inside that call.
 * The saving tests write real files below a temporary folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/support/FakeHttpClient.h"
#include "backend/transport/CirrantEngineConnection.h"
#include "foundation/Exception.h"
#include "platform/services/FileSystem.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using Step = FakeHttpClient::Step;

// The value goes in before the key, as addValue expects. Empty input gives an empty dictionary,
// which the tests below use to show that it counts as no query and no form.
std::shared_ptr<CirrantDictionary> Dict(
    const std::vector<std::pair<std::string, std::string>>& entries) {
    auto dictionary = std::make_shared<CirrantDictionary>();
    for (const auto& [key, value] : entries)
        dictionary->addValue(std::make_shared<CirrantValue>(value), key);
    return dictionary;
}

// The save location comes last here but third in ZCData. Left out, it is nullopt, which is a
// different case from an empty path; the refusal test covers both.
std::shared_ptr<ZCWebQueue::ZCData> Record(const std::string& url,
                                           std::shared_ptr<CirrantDictionary> post = nullptr,
                                           std::shared_ptr<CirrantDictionary> get = nullptr,
                                           std::optional<std::string> save = std::nullopt) {
    return std::make_shared<ZCWebQueue::ZCData>(
        nullptr, url, std::move(save), std::move(post), std::move(get),
        [](auto, const auto&, const auto&, const auto&) { return true; }, nullptr);
}

// Puts the queue's reported library version back after a test changes it.
class ReportedSdkGuard {
  public:
    ReportedSdkGuard() : saved_(ZCWebQueue::ReportedSDK) {}
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT or
    // an exception.
    ~ReportedSdkGuard() { ZCWebQueue::ReportedSDK = saved_; }

  private:
    std::string saved_;
};

// The order of the members matters: connection_ is built from fake_, so fake_ has to be declared
// first. The guard sits in the fixture, so tests may set ReportedSDK without restoring it
// themselves.
class CirrantEngineConnectionTest : public ::testing::Test {
  protected:
    std::shared_ptr<FakeHttpClient> fake_ = std::make_shared<FakeHttpClient>();
    CirrantEngineConnection connection_{fake_};
    ReportedSdkGuard sdk_;
};

TEST_F(CirrantEngineConnectionTest, AddressRuleDecidesBeforeAnythingIsSent) {
    struct Case {
        const char* url;
        bool valid;
    } cases[] = {
        {"https://backend.example/api", true},
        {"HTTPS://backend.example", true},
        {"http://127.0.0.1:8080/api", true},
        {"http://127.9.9.9/api", true},
        {"http://localhost:1/api", true},
        {"http://[::1]:1/api", true},
        {"http://backend.example/api", false},
        {"http://10.0.0.1/api", false},
        {"http://127.0.0.1@evil.example/api", false},
        {"http://localhost.evil.example/api", false},
        {"ftp://127.0.0.1/api", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A refused address sends nothing and would leave its step behind for a later request, so
        // only accepted ones get a script.
        if (c.valid) fake_->Script(Step::Hang());
        CirrantEngineConnection connection(fake_);
        // All cases share one fake, so its request list keeps growing and each case is measured
        // against the size just before it.
        const size_t before = fake_->Requests().size();
        EXPECT_EQ(connection.Create(Record(c.url)), c.valid) << c.url;
        EXPECT_EQ(connection.IsValid(), c.valid) << c.url;
        EXPECT_EQ(fake_->Requests().size(), before + (c.valid ? 1 : 0)) << c.url;
    }
    EXPECT_FALSE(connection_.Create(nullptr));
    EXPECT_FALSE(connection_.IsValid());
    // Six addresses in the table are valid, and neither the refused ones nor the null record added
    // a request.
    EXPECT_TRUE(fake_->Requests().size() == 6u);
}

TEST_F(CirrantEngineConnectionTest, QueryParametersAreEncodedAndJoinedByAt) {
    // An empty dictionary adds not even a question mark. In the last case the at sign inside the
    // key becomes %40, so it cannot be taken for the separator between pairs, and é becomes its
    // two UTF-8 bytes, %C3%A9.
    struct Case {
        std::vector<std::pair<std::string, std::string>> query;
        const char* address;
    } cases[] = {
        {{}, "https://b.example/cdn"},
        {{{"a", "1"}, {"b", "x"}}, "https://b.example/cdn?a=1@b=x"},
        {{{"q", "x y"}}, "https://b.example/cdn?q=x%20y"},
        {{{"k@&", "v=é"}}, "https://b.example/cdn?k%40%26=v%3D%C3%A9"},
    };
    for (const Case& c : cases) {
        fake_->Script(Step::Hang());
        CirrantEngineConnection connection(fake_);
        ASSERT_TRUE(connection.Create(Record("https://b.example/cdn", nullptr, Dict(c.query))));
        EXPECT_EQ(fake_->Requests().back().url, c.address);
    }
}

TEST_F(CirrantEngineConnectionTest, FormFieldsMakeAPostWithTheLibraryHeaders) {
    // One step for each of the three connections below. Hang leaves the requests unfinished, which
    // is enough since only what was sent is examined.
    fake_->Script({Step::Hang(), Step::Hang(), Step::Hang()});
    ZCWebQueue::ReportedSDK = "0";
    {
        CirrantEngineConnection connection(fake_);
        ASSERT_TRUE(connection.Create(Record("https://b.example/api", Dict({}))));
    }
    {
        CirrantEngineConnection connection(fake_);
        ASSERT_TRUE(connection.Create(
            Record("https://b.example/api", Dict({{"data", "{\"a\" : 1}"}, {"x", "2"}}))));
    }
    // The first two requests were started under "0", so only the third may carry the new version.
    ZCWebQueue::ReportedSDK = "2.1.0";
    {
        CirrantEngineConnection connection(fake_);
        ASSERT_TRUE(connection.Create(Record("https://b.example/api", Dict({{"data", "d"}}))));
    }
    const auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, platform::HttpRequest::Method::Get) << "empty form: a GET";
    EXPECT_EQ(requests[1].method, platform::HttpRequest::Method::PostForm);
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(requests[1].formFields, (Fields{{"data", "{\"a\" : 1}"}, {"x", "2"}}));
    EXPECT_EQ(requests[1].headers.Get("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].headers.Get("cirrant-sdk"), "0");
    EXPECT_EQ(requests[2].headers.Get("cirrant-sdk"), "2.1.0");
}

TEST_F(CirrantEngineConnectionTest, ClientErrorsBecomeCode7AndStay) {
    // For an HTTP failure the expected text is the status line, not the body: the 500 reply says
    // "oops", yet the error reads "500 Internal Server Error". A failure of the client itself
    // keeps the client's own words.
    struct Case {
        Step step;
        const char* error;
    } cases[] = {
        {Step::Fail("Couldn't connect to server"), "Couldn't connect to server"},
        {Step::Reply(500, "oops"), "500 Internal Server Error"},
        {Step::Reply(404, ""), "404 Not Found"},
    };
    for (Case& c : cases) {
        fake_->Script(c.step);
        CirrantEngineConnection connection(fake_);
        ASSERT_TRUE(connection.Create(Record("https://b.example/api")));
        EXPECT_TRUE(connection.HasError()) << c.error;
        EXPECT_TRUE(connection.HasError()) << "an error, once noted, stays";
        EXPECT_EQ(connection.Error(), c.error);
        EXPECT_EQ(connection.ErrorCode(), -7);
    }
    fake_->Script(Step::Reply(200, "body"));
    // This connection uses the same client as the failed ones and succeeds, so a noted error
    // belongs to one connection and not to the client.
    ASSERT_TRUE(connection_.Create(Record("https://b.example/api")));
    EXPECT_FALSE(connection_.HasError());
    EXPECT_TRUE(connection_.IsDone());
    EXPECT_EQ(connection_.ContentAsText(), "body");
    EXPECT_EQ(connection_.CacheVersion(), -1);
}

TEST_F(CirrantEngineConnectionTest, ProgressComesFromTheClient) {
    // The fake moves on with each progress reading: 0.25, then 0.5, then 1.0 with the reply
    // complete. An extra call to Progress among the checks would use up a step and shift the rest.
    fake_->Script(Step::Progress({0.25f, 0.5f}, 200, "ok"));
    ASSERT_TRUE(connection_.Create(Record("https://b.example/api")));
    EXPECT_FALSE(connection_.IsDone());
    EXPECT_EQ(connection_.Progress(), 0.25f);
    EXPECT_EQ(connection_.Progress(), 0.5f);
    EXPECT_EQ(connection_.Progress(), 1.0f);
    EXPECT_TRUE(connection_.IsDone());
}

TEST_F(CirrantEngineConnectionTest, FailureWhileStartingReachesTheCaller) {
    fake_->Script(Step::Throw("no sockets left"));
    try {
        connection_.Create(Record("https://b.example/api"));
        // Reached only if Create returns normally; without it the test would pass although no
        // exception came.
        FAIL() << "expected the client's failure";
    } catch (const InvalidOperationException& failure) {
        EXPECT_EQ(failure.Message(), "no sockets left");
    }
    // After the exception the connection is neither done nor holding a body, so a caller can still
    // query it.
    EXPECT_FALSE(connection_.IsDone());
    EXPECT_EQ(connection_.ContentAsText(), std::nullopt);
}

TEST_F(CirrantEngineConnectionTest, SaveDataWritesTheBodyExactlyAndReplacesTheFile) {
    TempFolder temp;
    std::string binary;
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
    const std::string path = temp.Join("Cirrant/cache/blob.bin");
    // The old file has 1000 bytes and the new body 256. Overwriting without cutting the file would
    // leave 744 old bytes at the end, which the comparison below would catch.
    temp.Write("Cirrant/cache/blob.bin", std::string(1000, 'o'));

    fake_->Script(Step::Reply(200, binary));
    ASSERT_TRUE(connection_.Create(Record("https://b.example/cdn/blob", nullptr, nullptr, path)));
    ASSERT_TRUE(connection_.IsDone());
    ASSERT_TRUE(connection_.SaveData());
    auto saved = platform::FileSystem::ReadAllBytes(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(std::string(saved->begin(), saved->end()), binary);
    // The one file expected is the blob in the cache subfolder, so the listing has to reach into
    // subfolders for this count to mean anything.
    EXPECT_EQ(platform::FileSystem::ListFiles(temp.Join("Cirrant"), "*").size(), 1u)
        << "no temporary file is left";

    // A missing folder is created.
    fake_->Script(Step::Reply(200, "x"));
    CirrantEngineConnection fresh(fake_);
    const std::string deep = temp.Join("a/b/c/file.txt");
    ASSERT_TRUE(fresh.Create(Record("https://b.example/cdn/x", nullptr, nullptr, deep)));
    // No state is polled before this call, unlike above, so saving a finished reply does not
    // depend on an earlier IsDone.
    ASSERT_TRUE(fresh.SaveData());
    EXPECT_EQ(platform::FileSystem::ReadAllText(deep), "x");
}

TEST_F(CirrantEngineConnectionTest, SaveDataRefusesWithoutALocationOrWhenTheWriteFails) {
    TempFolder temp;
    fake_->Script({Step::Reply(200, "x"), Step::Reply(200, "x"), Step::Reply(200, "x")});
    // Three ways to have no usable target: no location at all, an empty one, and one that names an
    // existing folder. All three transfers succeed, so the refusals come from the saving step.
    CirrantEngineConnection none(fake_), empty(fake_), folder(fake_);
    ASSERT_TRUE(none.Create(Record("https://b.example/x")));
    ASSERT_TRUE(empty.Create(Record("https://b.example/x", nullptr, nullptr, "")));
    ASSERT_TRUE(folder.Create(Record("https://b.example/x", nullptr, nullptr, temp.Path())));
    EXPECT_FALSE(none.SaveData());
    EXPECT_FALSE(empty.SaveData());
    EXPECT_FALSE(folder.SaveData()) << "the location is a folder";
    // The failed write must not have removed or replaced the folder standing at the target path.
    EXPECT_TRUE(platform::FileSystem::DirectoryExists(temp.Path()));
    // The base class, with no request behind it, refuses too.
    EXPECT_FALSE(CirrantConnection().SaveData());
}

}  // namespace
}  // namespace town::test
