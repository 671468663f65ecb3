// One exchange of the older web client against a scripted peer: which failures are retried,
// what the handler then sees, gzip replies, uploads and refused calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "platform/http/HttpCookies.h"
#include "services/sync/LegacyWebFixture.h"
#include "services/sync/MVWebClient.h"

namespace town::test {
namespace {

// What a handler saw of its client's response.
struct Seen {
    int32_t status = 0;
    std::string data;
    bool networkDown = false;
    bool failed = false;
    int32_t retries = 0;
};

class MVWebClientTest : public LegacyWebFixture {
  protected:
    MVWebClient::GetCallbackHandler Collect() {
        return [this](const std::shared_ptr<MVWebClient>& client) {
            seen_.Add({client->response.StatusCode, client->response.Data.value_or(""),
                       client->response.NetworkDown, client->response.Error.has_value(),
                       client->retryCount});
        };
    }

    std::shared_ptr<platform::HttpCookies> cookies_ = std::make_shared<platform::HttpCookies>();
    Replies<Seen> seen_;
};

TEST_F(MVWebClientTest, RetriesNoReplyAndServerErrorsButNotOtherStatuses) {
    struct Case {
        const char* name;
        std::vector<RawHttpPeer::Answer> answers;
        size_t attempts;
        int32_t status;
        const char* data;
        bool networkDown;
        bool failed;
        int networkErrorEvents;
    };
    const auto notFound = RawHttpPeer::Reply("404 Not Found", "nope");
    const auto busy = RawHttpPeer::Reply("503 Service Unavailable", "busy");
    const auto ok = Ok("fine");
    // clang-format off
    const Case cases[] = {
        {"no reply three times", {NoReply(), NoReply(), NoReply()}, 3, 503, "", true, true, 1},
        {"404 at once", {notFound}, 1, 404, "nope", false, true, 1},
        {"503 then 200", {busy, busy, ok}, 3, 200, "fine", false, false, 0},
        {"503 three times", {busy, busy, busy}, 3, 503, "busy", false, true, 1},
        {"no reply then 200", {NoReply(), ok}, 2, 200, "fine", false, false, 0},
    };
    // clang-format on
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& answer : c.answers) peer_.Script(answer);
        int events = 0;
        auto client = MVWebClient::Create(cookies_);
        client->AddNetworkErrorListener(
            [&events](const std::shared_ptr<MVWebClient>&, const std::string&) { ++events; });
        const size_t before = seen_.Count();
        client->Get(peer_.Url("/retry"), Collect(), Value());
        auto seen = seen_.WaitFor(before + 1);
        ASSERT_EQ(seen.size(), before + 1);
        sent += c.attempts;
        EXPECT_EQ(peer_.Requests().size(), sent);
        EXPECT_EQ(seen.back().status, c.status);
        EXPECT_EQ(seen.back().data, c.data);
        EXPECT_EQ(seen.back().networkDown, c.networkDown);
        EXPECT_EQ(seen.back().failed, c.failed);
        EXPECT_EQ(seen.back().retries, static_cast<int32_t>(c.attempts - 1));
        EXPECT_EQ(events, c.networkErrorEvents);
    }
}

TEST_F(MVWebClientTest, ADownloadIsGunzippedAndAnUploadIsNot) {
    const std::vector<uint8_t> zipped = MVUtils::Zip(std::string_view("unpacked text"));
    const std::string bytes(zipped.begin(), zipped.end());
    peer_.Script(Ok(bytes));
    peer_.Script(Ok(bytes));
    peer_.Script(Ok("plain"));
    MVWebClient::Create(cookies_)->Get(peer_.Url("/gz"), Collect(), Value());
    ASSERT_EQ(seen_.WaitFor(1).size(), 1u);
    MVWebClient::Create(cookies_)->Post(peer_.Url("/up"), {'x'}, Collect(), Value());
    ASSERT_EQ(seen_.WaitFor(2).size(), 2u);
    MVWebClient::Create(cookies_)->Get(peer_.Url("/plain"), Collect(), Value());
    auto seen = seen_.WaitFor(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].data, "unpacked text");
    EXPECT_EQ(seen[1].data, bytes);
    EXPECT_EQ(seen[2].data, "plain");
}

TEST_F(MVWebClientTest, APutSendsItsTextUnderThatMethodAndARetrySendsItAgain) {
    peer_.Script(RawHttpPeer::Reply("500 Internal Server Error", ""));
    peer_.Script(Ok("stored"));
    MVWebClient::Create(cookies_)->Put(peer_.Url("/put"), std::string("{\"k\": \"é\"}"), Collect(),
                                       Value());
    auto seen = seen_.WaitFor(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].data, "stored");
    auto requests = peer_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const std::string& request : requests) {
        EXPECT_TRUE(request.starts_with("PUT /put HTTP/1.1\r\n")) << request;
        EXPECT_TRUE(request.ends_with("\r\n\r\n{\"k\": \"\xC3\xA9\"}")) << request;
    }
}

TEST_F(MVWebClientTest, ANullAddressOrHandlerIsLoggedAndSendsNothing) {
    auto client = MVWebClient::Create(cookies_);
    client->Get(std::nullopt, Collect(), Value());
    client->Get(peer_.Url("/a"), nullptr, Value());
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "MVWebClient.Get - null address"));
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "MVWebClient.Get - null response"));
    EXPECT_TRUE(peer_.Requests().empty());
}

}  // namespace
}  // namespace town::test
