/*
 * Runs CurlHttpClient against RawHttpPeer, a scripted server on the loopback address, and checks
 * both what the caller gets back and what was sent over the wire. A test scripts the peer's
 * replies first, then starts a request and either polls the transfer with WaitDone or gives the
 * request an onDone call that fills a Completed. Transfers advance on the client's worker thread,
 * so waits are bounded by real time. Dropping a transfer or destroying its client ends it early,
 * and both paths are covered.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/http/CurlHttpClient.h"
#include "platform/http/RawHttpPeer.h"

namespace town::platform {
namespace {

using test::RawHttpPeer;

// Polls until the transfer is done; false after five seconds of real time.
bool WaitDone(const HttpTransfer& transfer) {
    // The steady clock is unaffected by changes to the system time, so the limit holds.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!transfer.IsDone()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Copies the bytes one for one, so zero bytes in a body are kept.
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A closed port of 127.0.0.1: bound by a peer that is then gone.
int ClosedPort() {
    RawHttpPeer peer;
    // The port is read before the peer is destroyed, and the listening socket goes with it on
    // return.
    return peer.Port();
}

class CurlHttpClientTest : public ::testing::Test {
  protected:
    // googletest builds a new fixture for every test, so no script or recorded request carries
    // over. A transfer local to a test body is destroyed before either member.
    CurlHttpClient client_;
    RawHttpPeer peer_;
};

TEST_F(CurlHttpClientTest, GetGivesStatusBodyAndFullProgress) {
    peer_.Script(RawHttpPeer::Reply("200 OK", "hello"));
    auto transfer = client_.Start(HttpRequest::Get(peer_.Url("/cdn/a")));
    ASSERT_TRUE(WaitDone(*transfer));
    EXPECT_EQ(transfer->Error(), std::nullopt);
    EXPECT_EQ(transfer->Status(), 200);
    EXPECT_EQ(Text(transfer->Body()), "hello");
    EXPECT_EQ(transfer->Progress(), 1.0f);
    // The fatal form protects the index on the next line.
    ASSERT_EQ(peer_.Requests().size(), 1u);
    EXPECT_TRUE(peer_.Requests()[0].starts_with("GET /cdn/a HTTP/1.1\r\n"));
}

TEST_F(CurlHttpClientTest, StatusOf400OrMoreIsAnErrorWithItsReason) {
    peer_.Script(RawHttpPeer::Reply("404 Not Found", "missing"));
    // Replies are used in the order they were scripted, so the first transfer is waited for before
    // the second starts. The odd reason phrase shows that the error text comes from the status
    // line and not from a table of standard phrases.
    peer_.Script(RawHttpPeer::Reply("503 Busy Right Now", ""));
    auto notFound = client_.Start(HttpRequest::Get(peer_.Url("/a")));
    ASSERT_TRUE(WaitDone(*notFound));
    EXPECT_EQ(notFound->Error(), "404 Not Found");
    EXPECT_EQ(notFound->Status(), 404);
    auto busy = client_.Start(HttpRequest::Get(peer_.Url("/b")));
    ASSERT_TRUE(WaitDone(*busy));
    EXPECT_EQ(busy->Error(), "503 Busy Right Now");
}

TEST_F(CurlHttpClientTest, FormPostSendsEncodedFieldsAndHeadersWithoutExpect) {
    peer_.Script(RawHttpPeer::Reply("200 OK", "{}"));
    // Large enough that libcurl would otherwise ask "Expect: 100-continue".
    std::string big(2048, 'x');
    HttpRequest request =
        HttpRequest::PostForm(peer_.Url("/api"), {{"data", "a b&"}, {"big", big}});
    request.headers.Add("content-type", "application/x-www-form-urlencoded");
    request.headers.Add("cirrant-sdk", "2.1.0");
    auto transfer = client_.Start(request);
    ASSERT_TRUE(WaitDone(*transfer));
    EXPECT_EQ(transfer->Error(), std::nullopt);
    ASSERT_EQ(peer_.Requests().size(), 1u);
    const std::string sent = peer_.Requests()[0];
    EXPECT_TRUE(sent.starts_with("POST /api HTTP/1.1\r\n"));
    // The line breaks on both sides pin the whole header line, including the case of its name.
    EXPECT_NE(sent.find("\r\ncontent-type: application/x-www-form-urlencoded\r\n"),
              std::string::npos);
    EXPECT_NE(sent.find("\r\ncirrant-sdk: 2.1.0\r\n"), std::string::npos);
    EXPECT_EQ(sent.find("Expect:"), std::string::npos);
    // The blank line ends the headers, so this compares the complete body. The space becomes %20
    // and the ampersand %26, which keeps the latter from being read as a field separator; fields
    // stay in the order given.
    EXPECT_TRUE(sent.ends_with("\r\n\r\ndata=a%20b%26&big=" + big));
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsATransportError) {
    auto transfer =
        client_.Start(HttpRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
    ASSERT_TRUE(WaitDone(*transfer));
    ASSERT_TRUE(transfer->Error().has_value());
    // The status stays 0 when no reply was received, which sets a transport error apart from an
    // HTTP one.
    EXPECT_EQ(transfer->Status(), 0);
    EXPECT_TRUE(transfer->Body().empty());
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsAreFetched) {
    for (const char* url :
         {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not an address"}) {
        auto transfer = client_.Start(HttpRequest::Get(url));
        // Checked without waiting: a request refused for its address is already done when Start
        // returns.
        EXPECT_TRUE(transfer->IsDone()) << url;
        EXPECT_TRUE(transfer->Error().has_value()) << url;
        EXPECT_TRUE(transfer->Body().empty()) << url;
    }
}

TEST_F(CurlHttpClientTest, RedirectToPlainHttpIsRefused) {
    // A live peer is the redirect's target, so an empty request list shows that the redirect was
    // not followed, and not merely that a connection failed.
    RawHttpPeer target;
    peer_.Script(RawHttpPeer::Reply("302 Found", "", "Location: " + target.Url("/next") + "\r\n"));
    auto transfer = client_.Start(HttpRequest::Get(peer_.Url("/start")));
    ASSERT_TRUE(WaitDone(*transfer));
    EXPECT_TRUE(transfer->Error().has_value());
    EXPECT_TRUE(target.Requests().empty());
}

TEST_F(CurlHttpClientTest, LoopbackNeverGoesThroughAProxy) {
    const char* saved = std::getenv("http_proxy");
    // Copied because the setenv below may invalidate the pointer that getenv returned. The
    // optional keeps an unset variable distinct from an empty one, so the right state can be
    // restored.
    std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(ClosedPort())).c_str(), 1);
    // The proxy address points at a closed port, so a transfer that used it would fail; receiving
    // this body proves the direct route.
    peer_.Script(RawHttpPeer::Reply("200 OK", "direct"));
    auto transfer = client_.Start(HttpRequest::Get(peer_.Url("/a")));
    // The result is kept and asserted only after the variable is restored, because a failed
    // ASSERT_TRUE returns at once and would leave the proxy set for later tests.
    bool done = WaitDone(*transfer);
    if (before)
        ::setenv("http_proxy", before->c_str(), 1);
    else
        ::unsetenv("http_proxy");
    ASSERT_TRUE(done);
    EXPECT_EQ(transfer->Error(), std::nullopt);
    EXPECT_EQ(Text(transfer->Body()), "direct");
}

TEST_F(CurlHttpClientTest, DroppingARunningTransferReturnsAtOnceAndClosesTheLine) {
    // An empty reply with the flag set makes the peer take the request and then stay silent with
    // the line open.
    peer_.Script({"", true});
    auto transfer = client_.Start(HttpRequest::Get(peer_.Url("/hang")));
    // Let the request reach the peer.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (peer_.Requests().empty() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(peer_.Requests().size(), 1u);
    EXPECT_FALSE(transfer->IsDone());
    EXPECT_LT(transfer->Progress(), 1.0f);

    const auto before = std::chrono::steady_clock::now();
    // Destroying the handle cancels the transfer. It must not wait for the silent peer, hence the
    // short bound below, and the peer must then see the connection close.
    transfer.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
    EXPECT_TRUE(peer_.WaitForHangUp());
}

TEST(CurlHttpClientLifetimeTest, TransferOutlivingItsClientEndsWithAnError) {
    RawHttpPeer peer;
    peer.Script({"", true});
    // Declared outside the block so that it outlives the client. The fixture is not used because
    // its client would live until the end of the test.
    std::unique_ptr<HttpTransfer> transfer;
    {
        CurlHttpClient client;
        transfer = client.Start(HttpRequest::Get(peer.Url("/hang")));
    }
    // Not polled: the client's destructor must itself have finished the transfer, as nothing is
    // left to advance it.
    EXPECT_TRUE(transfer->IsDone());
    EXPECT_TRUE(transfer->Error().has_value());
}

// What one completion call was handed, and on which thread.
struct Completed {
    // Guards the fields below, which the worker writes while the test may be waiting.
    std::mutex mutex;
    std::condition_variable changed;
    // Also serves as the sign that the call has run, since it is empty until then.
    std::optional<std::thread::id> thread;
    std::optional<std::string> error;
    int32_t status = 0;
    std::string body;
    std::optional<std::string> header;

    // The returned function points back to this object, which must therefore stay in place until
    // the call has finished. Results are copied out of the transfer, so they can be read without
    // it.
    std::function<void(const HttpTransfer&)> Call() {
        return [this](const HttpTransfer& done) {
            std::lock_guard lock(mutex);
            thread = std::this_thread::get_id();
            error = done.Error();
            status = done.Status();
            body = Text(done.Body());
            header = done.ResponseHeaders().Get("x-answer");
            // Notifying under the lock means Wait cannot return, and the object cannot be
            // destroyed, until this call has let go of the mutex.
            changed.notify_all();
        };
    }
    bool Wait() {
        std::unique_lock lock(mutex);
        // The predicate covers a call that ran before the wait began, as well as spurious
        // wake-ups.
        return changed.wait_for(lock, std::chrono::seconds(5),
                                [this] { return thread.has_value(); });
    }
};

TEST_F(CurlHttpClientTest, ACompletionCallGetsTheReplyWithItsHeadersOnTheWorker) {
    peer_.Script(RawHttpPeer::Reply("201 Created", "put done", "X-Answer: yes\r\n"));
    Completed completed;
    HttpRequest request;
    request.method = HttpRequest::Method::Put;
    request.url = peer_.Url("/put");
    // The explicit length keeps the zero byte; a plain literal would stop at "a".
    request.body = std::string("a\0b", 3);
    request.timeoutMs = 5000;
    request.onDone = completed.Call();
    auto transfer = client_.Start(request);
    ASSERT_TRUE(completed.Wait());
    // The reply must be handed over on another thread than the one that called Start.
    EXPECT_NE(completed.thread, std::this_thread::get_id());
    EXPECT_EQ(completed.error, std::nullopt);
    EXPECT_EQ(completed.status, 201);
    EXPECT_EQ(completed.body, "put done");
    EXPECT_EQ(completed.header, "yes");
    EXPECT_EQ(transfer->ResponseHeaders().Get("X-ANSWER"), "yes");
    ASSERT_EQ(peer_.Requests().size(), 1u);
    EXPECT_TRUE(peer_.Requests()[0].starts_with("PUT /put HTTP/1.1\r\n"));
    // The length 7 is the four characters of the blank line plus the three body bytes, again so
    // that the zero byte is compared.
    EXPECT_TRUE(peer_.Requests()[0].ends_with(std::string("\r\n\r\na\0b", 7)));
}

TEST_F(CurlHttpClientTest, ARefusedRequestCompletesOnTheWorkerNotInsideStart) {
    Completed completed;
    HttpRequest request = HttpRequest::Get("ftp://127.0.0.1/x");
    request.onDone = completed.Call();
    auto transfer = client_.Start(request);
    ASSERT_TRUE(completed.Wait());
    // Even though the refusal is known early, onDone must not run on the caller's thread, where it
    // could re-enter code that is still inside Start.
    EXPECT_NE(completed.thread, std::this_thread::get_id());
    EXPECT_EQ(completed.error, "Unsupported protocol: ftp");
    EXPECT_TRUE(transfer->IsDone());
}

TEST_F(CurlHttpClientTest, ATransferLongerThanItsTimeOutFails) {
    peer_.Script({"", true});
    Completed completed;
    HttpRequest request = HttpRequest::Get(peer_.Url("/slow"));
    // Far below the five seconds that Wait allows, so the request's own limit is what ends the
    // transfer.
    request.timeoutMs = 200;
    request.onDone = completed.Call();
    auto transfer = client_.Start(request);
    ASSERT_TRUE(completed.Wait());
    ASSERT_TRUE(completed.error.has_value());
    EXPECT_EQ(completed.status, 0);
    EXPECT_TRUE(peer_.WaitForHangUp());
}

}  // namespace
}  // namespace town::platform
