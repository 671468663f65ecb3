// The older web client's server object: reply shapes, strikes and deactivation on fake time,
// the form body and cookies, and handlers handed to the main thread through the callback queue.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/peer/LoopbackPeer.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "platform/services/FileSystem.h"
#include "services/sync/CallbackQueue.h"
#include "services/sync/LegacyWebFixture.h"
#include "services/sync/MVServer.h"

namespace town::test {
namespace {

// Runs the older client's server object against a scripted peer and checks what its handlers
// receive for each reply shape, failure and switched-off state. A request goes out from the test
// thread, the handler made by Collect stores the reply as text from the worker thread, and GetOne
// waits for that text. Peer answers are scripted before the request that uses them. Strikes build
// up inside one server object, so the order of requests within a test matters.
TEST(MVServerTest, RecognisesOnlyTheNetworkErrorReply) {
    struct Case {
        const char* json;
        bool networkError;
    };
    // clang-format off
    const Case cases[] = {
        {R"({"success": false, "error": "Network error"})", true},
        {R"({"error": "Network error", "productId": "p"})", true},
        {R"({"success": false, "error": "network error"})", false},
        {R"({"success": false, "error": "Network error "})", false},
        {R"({"success": false, "error": "Invalid receipt"})", false},
        {R"({"success": false, "error": 5})", false},
        {R"({"success": false, "error": null})", false},
        {R"({"success": false, "message": "Network error"})", false},
        {R"({})", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The error text must match exactly, including case and trailing space. The success key
        // plays no part, as the second row shows, and an error that is a number or null simply
        // does not match.
        EXPECT_EQ(MVServer::IsNetworkError(Json::Parse(std::string(c.json)).AsDictionary()),
                  c.networkError);
    }
    EXPECT_FALSE(MVServer::IsNetworkError(nullptr));
    // The fixed reply of a failed request is itself the shape.
    EXPECT_TRUE(MVServer::IsNetworkError(
        Json::Parse(std::string(MVServer::NETWORK_ERROR_JSON)).AsDictionary()));
}

// A handler's dictionary as JSON text, "null" for none.
std::string Text(const DictPtr& response) {
    // A null response is a legitimate outcome: a successful reply whose data is no dictionary
    // delivers one.
    return response ? Json::Write(Value(response)) : "null";
}

class MVServerPeerTest : public LegacyWebFixture {
  protected:
    // The handler's replies as text with their user value.
    MVServer::JsonResponseHandler Collect() {
        // Runs on the worker thread, which Replies allows for with its lock. Response and user
        // value are joined by a space, as in {"a":1} 7, so one comparison covers both.
        return [this](const DictPtr& response, const Value& userData) {
            replies_.Add(Text(response) + " " + Json::Write(userData));
        };
    }
    // Sends a GET and waits for its reply.
    std::string GetOne(const std::string& path, bool checkConnection = true) {
        // Counted before sending, because a fast reply could otherwise be included and the wait
        // would be for one more that never comes. With four replies already in, it waits for five
        // and returns the one at index 4.
        const size_t before = replies_.Count();
        server_.GetToJSON(peer_.Url(path), Collect(), checkConnection, Value(7));
        auto replies = replies_.WaitFor(before + 1);
        // After a time-out the list is too short to index, so a marker text makes the caller's
        // comparison fail instead.
        return replies.size() > before ? replies[before] : "(no reply)";
    }

    // GoogleTest builds a new fixture for each test, so strikes, cookies and collected replies do
    // not carry over.
    MVServer server_;
    Replies<std::string> replies_;
};

TEST_F(MVServerPeerTest, RepliesReachTheHandlerByTheirShape) {
    // Only a success that is the boolean true unwraps data, and data of 5 then becomes null. A
    // reply with no success, or with "yes", is handed over whole.
    struct Case {
        const char* reply;
        const char* handled;
    };
    // clang-format off
    const Case cases[] = {
        {R"({"success": true, "data": {"a": 1}})", R"({"a":1} 7)"},
        {R"({"success": true, "data": 5})", "null 7"},
        {R"({"success": false, "error": "Network error"})", R"({"success":false,"error":"Network error"} 7)"},
        {R"({"a": 1})", R"({"a":1} 7)"},
        {R"({"success": "yes", "data": {"a": 1}})", R"({"success":"yes","data":{"a":1}} 7)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        peer_.Script(Ok(c.reply));
        EXPECT_EQ(GetOne("/json"), c.handled);
    }
}

TEST_F(MVServerPeerTest, TextThatIsNoJsonObjectCallsNothingAndIsLogged) {
    bool called = false;
    // The wrapped handler is called directly, so parsing is tested without a request or a worker
    // thread.
    MVServer::JsonStringHandler handler =
        MVServer::JsCallback([&](const DictPtr&, const Value&) { called = true; });
    for (const char* text : {"<html>busy</html>", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        // Clearing first makes each text produce its own error line rather than find one left by
        // the text before.
        log_.ClearLines();
        handler(text, Value());
        EXPECT_TRUE(log_.Contains(
            platform::LogLevel::Error,
            std::string("MVServer.JsCallback - Failed to parse jsonResponse: ") + text));
    }
    EXPECT_FALSE(called);
}

TEST_F(MVServerPeerTest, TheFourthFailureDeactivatesForSixtySeconds) {
    // Without retries each failed GetOne costs one peer request and one strike, which the counts
    // below rely on.
    UseRetryCount(0);
    // The counter is shared by all servers in the process, so the test compares differences and
    // not absolute numbers.
    const int32_t filesBefore = MVServer::errorCount.load();
    for (int failure = 1; failure <= 4; ++failure) {
        SCOPED_TRACE(failure);
        // Asked before each failure, so three strikes must still leave the server active and only
        // the fourth turns it off.
        EXPECT_FALSE(server_.ShortCircuitRequest());
        peer_.Script(RawHttpPeer::Reply("404 Not Found", "<p>gone</p>"));
        EXPECT_EQ(GetOne("/missing"), R"({"success":false,"error":"Network error"} 7)");
    }
    EXPECT_TRUE(server_.ShortCircuitRequest());
    // Each failed reply's body went to its own error file.
    EXPECT_EQ(MVServer::errorCount.load(), filesBefore + 4);
    // The file number is the counter after the failure: from a start of 0, the fourth body lands
    // in error4.html.
    EXPECT_EQ(platform::FileSystem::ReadAllText(
                  folder_.Join("error" + std::to_string(filesBefore + 4) + ".html")),
              "<p>gone</p>");

    // Answered at once while off: nothing reaches the peer.
    FakeTime().Advance(60);
    // At exactly 60 seconds the server is still off, even for a request that checks the
    // connection.
    EXPECT_EQ(GetOne("/off"), R"({"success":false,"error":"Network error"} 7)");
    FakeTime().Advance(1);
    // Now 61 seconds have passed, yet a request that skips the connection check is still refused:
    // time alone does not switch the server back on.
    EXPECT_EQ(GetOne("/off", /*checkConnection=*/false),
              R"({"success":false,"error":"Network error"} 7)");
    EXPECT_EQ(peer_.Requests().size(), 4u);
    EXPECT_TRUE(Logged("Shortcircuiting a request to " + peer_.Url("/off")));

    // More than 60 s later a request that checks the connection is sent; the strikes start over.
    peer_.Script(Ok(R"({"success": true, "data": {"back": true}})"));
    EXPECT_EQ(GetOne("/on"), R"({"back":true} 7)");
    EXPECT_EQ(peer_.Requests().size(), 5u);
    // Three new failures stay below the limit. Had the old four strikes been kept, the server
    // would be off again here.
    for (int failure = 1; failure <= 3; ++failure) {
        peer_.Script(RawHttpPeer::Reply("404 Not Found", ""));
        GetOne("/missing");
    }
    EXPECT_FALSE(server_.ShortCircuitRequest());
}

TEST_F(MVServerPeerTest, UnreachableRequestsAreAnsweredAtOnce) {
    server_.SetConnected(false);
    EXPECT_FALSE(server_.Connected());
    // With the check skipped, the flag set by hand decides, whatever the network reports.
    EXPECT_EQ(GetOne("/a", /*checkConnection=*/false),
              R"({"success":false,"error":"Network error"} 7)");
    // Set back to true so that the next refusal can only come from the reachability check, which
    // then writes false into the flag itself.
    server_.SetConnected(true);
    platform::Network::SetInternetReachability(platform::NetworkReachability::NotReachable);
    EXPECT_EQ(GetOne("/b"), R"({"success":false,"error":"Network error"} 7)");
    EXPECT_FALSE(server_.Connected());
    EXPECT_TRUE(peer_.Requests().empty());
    platform::Network::SetInternetReachability(
        platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    peer_.Script(Ok(R"({"success": true, "data": {}})"));
    // An empty data dictionary arrives as {} and not as null, and the check has turned the flag
    // back on.
    EXPECT_EQ(GetOne("/c"), "{} 7");
    EXPECT_TRUE(server_.Connected());
}

TEST_F(MVServerPeerTest, APostSendsTheEncodedFormAndKeepsCookies) {
    auto form = std::make_shared<Dictionary>();
    form->Add("name", Value("a b&c=d"));
    form->Add("count", Value(5));
    form->Add("odd&key", Value("é"));
    peer_.Script(
        Ok(R"({"success": true, "data": {}})", "Set-Cookie: sid=s1; Path=/; HttpOnly\r\n"));
    server_.PostToJSON(peer_.Url("/post"), form, Collect(), true, Value("u"));
    ASSERT_EQ(replies_.WaitFor(1).size(), 1u);
    EXPECT_EQ(server_.GetCookie(peer_.Url("/"), "sid"), "s1");

    peer_.Script(Ok(R"({"success": true, "data": {}})"));
    server_.PostToJSON(peer_.Url("/again"), form, Collect(), true, Value("u"));
    EXPECT_EQ(replies_.WaitFor(2).back(), R"({} "u")");

    auto requests = peer_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // A space becomes %20 rather than a plus sign, keys are escaped like values, and é is sent as
    // its two UTF-8 bytes. The number 5 leaves only its key, with an empty value.
    const std::string body = "name=a%20b%26c%3Dd&count=&odd%26key=%C3%A9";
    EXPECT_TRUE(requests[0].starts_with("POST /post HTTP/1.1\r\n")) << requests[0];
    EXPECT_TRUE(requests[0].ends_with("\r\n\r\n" + body)) << requests[0];
    for (const char* header : {"\r\nContent-Type: application/x-www-form-urlencoded\r\n",
                               "\r\nUser-Agent: TownWebClient/0.1\r\n", "\r\nKX-Date: "}) {
        SCOPED_TRACE(header);
        EXPECT_NE(requests[0].find(header), std::string::npos);
    }
    // The jar is empty at the first request. The second goes to another path but still carries the
    // cookie, because it was set with Path=/.
    EXPECT_EQ(requests[0].find("Cookie:"), std::string::npos);
    EXPECT_NE(requests[1].find("\r\nCookie: sid=s1\r\n"), std::string::npos);
}

TEST_F(MVServerPeerTest, AQueuedHandlerRunsOnTheMainThreadAtTheNextProcessQueue) {
    CallbackQueue queue([] { return 0.0f; });
    // Stays empty until the handler runs, which tells "not run yet" apart from a run on the wrong
    // thread.
    std::optional<std::thread::id> ranOn;
    std::string got;
    MVServer::JsonResponseHandler onMain =
        queue.AsyncCallback([&](const DictPtr& response, const Value& userData) {
            ranOn = std::this_thread::get_id();
            got = Text(response) + " " + Json::Write(userData);
        });
    Replies<std::thread::id> queued;
    peer_.Script(Ok(R"({"success": true, "data": {"a": 1}})"));
    server_.GetToJSON(
        peer_.Url("/queued"),
        [&](const DictPtr& response, const Value& userData) {
            // Queued before the thread id is recorded, so once WaitFor returns, the callback is
            // sure to be waiting for ProcessQueue.
            onMain(response, userData);
            queued.Add(std::this_thread::get_id());
        },
        true, Value(3));
    auto arrived = queued.WaitFor(1);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_NE(arrived[0], std::this_thread::get_id());
    EXPECT_FALSE(ranOn);
    // The test thread plays the main thread; the handler must run inside this call.
    queue.ProcessQueue();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(got, R"({"a":1} 3)");
}

TEST_F(MVServerPeerTest, TheBackendPeersServerErrorIsRetriedAndItsReplyDelivered) {
    auto backend = peer::StartLoopbackPeer(std::string(TOWN_SOURCE_DIR) + "/content/Peer",
                                           folder_.Join("peer"));
    ASSERT_TRUE(backend->Ready());
    const std::string digest =
        backend->Content().Put(R"({"success": true, "data": {"from": "peer"}})");
    // Two faults match the fixture's retry count of 2: requests one and two get status 500 and the
    // third gets the file. The handler hears only the final reply, while the peer lists the digest
    // three times.
    backend->Content().FaultFile(digest, peer::ContentPeer::Fault::Status500, 2);
    server_.GetToJSON(backend->Content().Root() + digest, Collect(), true, Value(1));
    EXPECT_EQ(replies_.WaitFor(1).back(), R"({"from":"peer"} 1)");
    EXPECT_EQ(backend->Content().RequestedDigests(),
              (std::vector<std::string>{digest, digest, digest}));
}

}  // namespace
}  // namespace town::test
