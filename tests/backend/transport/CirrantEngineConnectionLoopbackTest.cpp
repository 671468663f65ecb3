// The engine connection over the real web client against local servers.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/peer/LoopbackBackend.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/support/AcceptCloseListener.h"
#include "backend/support/ClosedPort.h"
#include "backend/support/UntrustedTlsServer.h"
#include "backend/transport/CirrantEngineConnection.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/services/FileSystem.h"
#include "support/TempFolder.h"

namespace town::test {

using peer::LoopbackBackend;
namespace {

using Reply = LoopbackBackend::Reply;

// Wraps each text in a CirrantValue and hands it over before its key, because addValue takes the
// value first. An empty list gives an empty dictionary, not a null pointer.
std::shared_ptr<CirrantDictionary> Dict(
    const std::vector<std::pair<std::string, std::string>>& entries) {
    auto dictionary = std::make_shared<CirrantDictionary>();
    for (const auto& [key, value] : entries)
        dictionary->addValue(std::make_shared<CirrantValue>(value), key);
    return dictionary;
}

// Takes its optional parts in the order post, get, save, while ZCData wants the save location
// before both dictionaries, so keep the swap in mind when adding an argument. The callback accepts
// whatever it is told, since these tests ask the connection directly.
std::shared_ptr<ZCWebQueue::ZCData> Record(const std::string& url,
                                           std::shared_ptr<CirrantDictionary> post = nullptr,
                                           std::shared_ptr<CirrantDictionary> get = nullptr,
                                           std::optional<std::string> save = std::nullopt) {
    return std::make_shared<ZCWebQueue::ZCData>(
        nullptr, url, std::move(save), std::move(post), std::move(get),
        [](auto, const auto&, const auto&, const auto&) { return true; }, nullptr);
}

// Polls on the calling thread, pausing a millisecond between tries, and gives up after five
// seconds so that a hung transfer fails the test instead of blocking the run. The predicate runs
// at least once and may have side effects; the progress test collects its samples inside it.
template <typename Predicate>
bool WaitFor(Predicate done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// True means only that the transfer is over, by failure or by success. Callers still have to check
// HasError to learn which.
bool WaitEnded(CirrantConnection& connection) {
    return WaitFor([&] { return connection.HasError() || connection.IsDone(); });
}

// Google Test builds a new fixture for each test, so scripts and recorded requests start empty and
// requests can be indexed from 0. Connections are locals of the test bodies and are gone before
// the backend and the client.
class ConnectionLoopbackTest : public ::testing::Test {
  protected:
    std::shared_ptr<platform::CurlHttpClient> client_ =
        std::make_shared<platform::CurlHttpClient>();
    LoopbackBackend backend_;
};

TEST_F(ConnectionLoopbackTest, PostArrivesIntactAndTheBodyComesBack) {
    // ReportedSDK is static and outlives the test, so its value is kept here and put back once
    // both requests have ended.
    const std::string saved = ZCWebQueue::ReportedSDK;
    // The text holds the form encoding's own separators, a plus, spaces, a two-byte UTF-8 letter
    // and a line break. If one of them were sent without escaping, the field read back by the
    // server would differ.
    const std::string data = "{\"text\" : \"&=+ \xC3\xA9\n\"}";
    // Replies scripted for one path are used up in order: the JSON body answers the first request
    // and "second" answers the next.
    backend_.Script("/api", Reply::Send(200, "{\"data\":{}}"));
    backend_.Script("/api", Reply::Send(200, "second"));

    ZCWebQueue::ReportedSDK = "0";
    CirrantEngineConnection before(client_);
    ASSERT_TRUE(before.Create(Record(backend_.Url("/api"), Dict({{"data", data}}))));
    ASSERT_TRUE(WaitEnded(before));
    // Changing the version between two requests of the same client shows that the header follows
    // the current value: "0" for the first request, "2.1.0" for the second.
    ZCWebQueue::ReportedSDK = "2.1.0";
    CirrantEngineConnection after(client_);
    ASSERT_TRUE(after.Create(Record(backend_.Url("/api"), Dict({{"data", "x"}, {"y", "z"}}))));
    ASSERT_TRUE(WaitEnded(after));
    ZCWebQueue::ReportedSDK = saved;

    EXPECT_FALSE(before.HasError());
    EXPECT_EQ(before.ContentAsText(), "{\"data\":{}}");
    EXPECT_EQ(after.ContentAsText(), "second");
    const auto requests = backend_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].fields, (Fields{{"data", data}}));
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].sdk, "0");
    EXPECT_EQ(requests[1].fields, (Fields{{"data", "x"}, {"y", "z"}}));
    EXPECT_EQ(requests[1].sdk, "2.1.0");
}

TEST_F(ConnectionLoopbackTest, QueryArrivesJoinedByAtAndEncoded) {
    backend_.Script("/cdn/list", Reply::Send(200, "a"));
    backend_.Script("/cdn/list", Reply::Send(200, "b"));
    CirrantEngineConnection plain(client_), spaced(client_);
    ASSERT_TRUE(
        plain.Create(Record(backend_.Url("/cdn/list"), nullptr, Dict({{"a", "1"}, {"b", "x"}}))));
    // The first transfer must end before the second starts, or the order of the replies and of the
    // recorded requests would not be fixed.
    ASSERT_TRUE(WaitEnded(plain));
    ASSERT_TRUE(spaced.Create(Record(backend_.Url("/cdn/list"), nullptr, Dict({{"q", "x y"}}))));
    ASSERT_TRUE(WaitEnded(spaced));
    const auto requests = backend_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    // Pairs are joined by an at sign instead of the usual ampersand, and a space is sent as %20,
    // not as a plus.
    EXPECT_EQ(requests[0].query, "a=1@b=x");
    EXPECT_EQ(requests[1].query, "q=x%20y");
}

TEST_F(ConnectionLoopbackTest, TransportFailuresAreCode7) {
    AcceptCloseListener acceptClose;
    ClosedPort closed;
    UntrustedTlsServer untrusted;
    // The first two cases share this path, so these two scripts must stay in the order of the case
    // table: status 500 first, then the truncated reply.
    backend_.Script("/api", Reply::Send(500, "server broke"));
    backend_.Script("/api", Reply::Truncate(1000, "only part"));
    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        {"status 500", backend_.Url("/api")},
        {"truncated", backend_.Url("/api")},
        {"accept and close", acceptClose.Url("/api")},
        {"refused", closed.Url("/api")},
        {"untrusted certificate", untrusted.Url("/api")},
    };
    for (const Case& c : cases) {
        CirrantEngineConnection connection(client_);
        ASSERT_TRUE(connection.Create(Record(c.url, Dict({{"data", "{}"}})))) << c.name;
        ASSERT_TRUE(WaitEnded(connection)) << c.name;
        EXPECT_TRUE(connection.HasError()) << c.name;
        // Five different causes end in the same code, so only the error text can tell them apart;
        // the check below merely asks that there is one.
        EXPECT_EQ(connection.ErrorCode(), -7) << c.name;
        EXPECT_TRUE(connection.Error().has_value() && !connection.Error()->empty()) << c.name;
    }
    EXPECT_EQ(untrusted.Served(), 0) << "nothing was sent past the refused handshake";
    // A lower bound is enough here: it proves that the listener was reached without fixing how
    // often the client connects.
    EXPECT_GE(acceptClose.Accepted(), 1);
}

TEST_F(ConnectionLoopbackTest, SavedBinaryBodyIsByteExactInACreatedFolder) {
    TempFolder temp;
    std::string binary;
    // Builds 64 blocks of 256 bytes, 16384 in all. Each block holds every byte value once, and the
    // XOR changes the order from block to block (round 1 begins 1, 0, 3, 2), so a lost or swapped
    // block would show.
    for (int round = 0; round < 64; ++round)
        for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i ^ round));
    backend_.Script("/cdn/pack.bin", Reply::Send(200, binary));
    // The folders in this path are not made by the test; SaveData has to create them before it can
    // write.
    const std::string path = temp.Join("Cirrant/Downloads/pack.bin");
    CirrantEngineConnection connection(client_);
    ASSERT_TRUE(connection.Create(Record(backend_.Url("/cdn/pack.bin"), nullptr, nullptr, path)));
    ASSERT_TRUE(WaitEnded(connection));
    ASSERT_FALSE(connection.HasError());
    ASSERT_TRUE(connection.SaveData());
    auto saved = platform::FileSystem::ReadAllBytes(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(std::string(saved->begin(), saved->end()), binary);
}

TEST_F(ConnectionLoopbackTest, ChunkedReplyWithoutLengthGivesRisingProgressBelowOne) {
    // Sends 5000 bytes in 5 pieces, 1000 bytes each, with 40 ms between them. That is long enough
    // for polling at about a millisecond to see several distinct values.
    backend_.Script("/cdn/slow",
                    Reply::Chunks(std::string(5000, 'c'), 5, std::chrono::milliseconds(40)));
    CirrantEngineConnection connection(client_);
    ASSERT_TRUE(connection.Create(Record(backend_.Url("/cdn/slow"))));
    std::vector<float> seen;
    ASSERT_TRUE(WaitFor([&] {
        // The end is tested before a sample is taken, so sampling stops with the transfer and the
        // final 1.0 is checked on its own below.
        if (connection.HasError() || connection.IsDone()) return true;
        float now = connection.Progress();
        // Repeated readings are dropped, which lets the check below demand a strict rise. A
        // falling value is still stored and would fail it.
        if (seen.empty() || now != seen.back()) seen.push_back(now);
        return false;
    }));
    EXPECT_FALSE(connection.HasError());
    ASSERT_GE(seen.size(), 3u) << "progress moved while pieces arrived";
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_LT(seen.back(), 1.0f);
    EXPECT_EQ(connection.Progress(), 1.0f);
    EXPECT_EQ(connection.ContentAsText(), std::string(5000, 'c'));
}

TEST_F(ConnectionLoopbackTest, StalledReplyHoldsProgressStillUntilReleased) {
    backend_.Script("/api", Reply::Stall("late"));
    CirrantEngineConnection connection(client_);
    ASSERT_TRUE(connection.Create(Record(backend_.Url("/api"), Dict({{"data", "{}"}}))));
    // Waiting until the server has the request keeps the sending phase out of the measurement; the
    // short sleep after it lets the progress settle.
    ASSERT_TRUE(WaitFor([&] { return !backend_.Requests().empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const float held = connection.Progress();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(connection.Progress(), held) << "silence leaves the progress where it was";
    EXPECT_FALSE(connection.IsDone());
    // Without this call the reply would stay held back and the wait below would run into its
    // five-second limit.
    backend_.Release();
    ASSERT_TRUE(WaitEnded(connection));
    EXPECT_EQ(connection.ContentAsText(), "late");
}

}  // namespace
}  // namespace town::test
