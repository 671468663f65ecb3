// The request queue over the real web client against a local scripted server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/peer/LoopbackBackend.h"
#include "backend/support/BackendPump.h"
#include "backend/support/ClosedPort.h"
#include "backend/support/ReplyRecorder.h"
#include "backend/transport/BackendTestState.h"
#include "backend/transport/ZCWebQueue.h"

namespace town::test {

using peer::LoopbackBackend;
namespace {

using Reply = LoopbackBackend::Reply;
using Outcome = ReplyRecorder::State;

// Joins a real queue to a scripted local server: Start queues a request, the pump calls Update
// frame by frame on the fake clock, and the recorder collects the reports. The pump comes last
// because it is built from the state's clock and its lambda uses the queue.
class ZCWebQueueLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override { queue.Initialize("2.1.0"); }

    // False means the queue refused the request and the recorder will hear nothing. An empty
    // verify means no check before sending.
    bool Start(ReplyRecorder& recorder, int32_t channel, const std::string& url,
               ZCWebQueue::ZCWebQueueCallback verify = {}) {
        return queue.StartConnection(channel, nullptr, url, std::nullopt, nullptr, nullptr,
                                     RecordInto(recorder), std::move(verify));
    }

    BackendTestState state;
    LoopbackBackend backend;
    ZCWebQueue queue;
    BackendPump pump{state.Clock(), [this](double seconds) { queue.Update(seconds); }};
};

TEST_F(ZCWebQueueLoopbackTest, FourServerErrorsGiveOneFailureAfterFourRequests) {
    // One reply for each attempt: the first and three retries.
    for (int i = 0; i < 4; ++i) backend.Script("/api", Reply::Send(500, "busy"));
    ReplyRecorder recorder;
    ASSERT_TRUE(Start(recorder, ZCWebQueue::Channel_Core, backend.Url("/api")));
    ASSERT_TRUE(pump.RunUntil([&] { return recorder.Terminal().has_value(); }, 1000, 10.0));
    // A few frames more, so that a fifth request or a second terminal report would show up in the
    // checks below.
    pump.RunFrames(3);
    recorder.ExpectOneTerminal();
    EXPECT_EQ(recorder.Terminal()->errorCode, -7);
    EXPECT_EQ(recorder.Terminal()->message, "Could not connect to the server.");
    EXPECT_EQ(backend.Requests().size(), 4u);
}

TEST_F(ZCWebQueueLoopbackTest, FourStallsGiveOneTimeOutAfterFourTimesThirtySeconds) {
    for (int i = 0; i < 4; ++i) backend.Script("/api", Reply::Stall());
    ReplyRecorder recorder;
    ASSERT_TRUE(Start(recorder, ZCWebQueue::Channel_User, backend.Url("/api")));
    // Frames are 0.1 s long, so 1300 of them cover 130 s, enough for the 120 s that four attempts
    // take.
    ASSERT_TRUE(pump.RunUntil([&] { return recorder.Terminal().has_value(); }, 1300, 30.0));
    recorder.ExpectOneTerminal();
    EXPECT_EQ(recorder.Terminal()->errorCode, -6);
    EXPECT_EQ(recorder.Terminal()->message, "Connection Timed Out");
    // Four silent attempts of 30 s each, on fake time.
    EXPECT_GE(pump.GameTime(), 4 * 30.0 - 0.5);
    EXPECT_LE(pump.GameTime(), 4 * 30.0 + 1.0);
    EXPECT_EQ(backend.Requests().size(), 4u);
    backend.Release();
}

TEST_F(ZCWebQueueLoopbackTest, ThirtyRequestsWithScriptedFaultsEachGetOneTerminalReport) {
    // Successes and server errors share the path in whatever order the requests arrive; no
    // request can need more replies than these.
    for (int i = 0; i < 40; ++i)
        backend.Script("/api", i % 4 == 1 ? Reply::Send(500, "busy") : Reply::Send(200, "ok"));
    // Request 3 is alone on this path and uses up all four replies, so it must end in failure.
    for (int i = 0; i < 4; ++i) backend.Script("/cdn/cut", Reply::Truncate(1000, "part"));
    ClosedPort closed;

    std::vector<ReplyRecorder> recorders;
    recorders.reserve(30);
    // The recorders all exist before the first Start, so the vector does not grow while callbacks
    // write into its elements.
    for (int i = 0; i < 30; ++i) recorders.emplace_back("request " + std::to_string(i));
    for (int i = 0; i < 30; ++i) {
        // Six requests name each channel from 0 to 4, so faulty ones wait in line with ordinary
        // ones: 3 and 13 both name channel 3.
        const int32_t channel = i % 5;
        std::string url = backend.Url("/api");
        ZCWebQueue::ZCWebQueueCallback verify;
        if (i == 3) url = backend.Url("/cdn/cut");
        if (i == 7) url = closed.Url("/api");
        if (i == 11) url = "http://example.com/api";
        // Rejected by its own check, which gives -10 and not a connection error.
        if (i == 13) verify = [](auto&&...) { return false; };
        ASSERT_TRUE(Start(recorders[i], channel, url, verify));
    }
    ASSERT_TRUE(pump.RunUntil(
        [&] {
            for (const auto& r : recorders)
                if (!r.Terminal()) return false;
            return true;
        },
        3000, 30.0));
    pump.RunFrames(3);
    for (const auto& r : recorders) r.ExpectOneTerminal();
    EXPECT_EQ(recorders[3].Terminal()->errorCode, -7);
    EXPECT_EQ(recorders[7].Terminal()->errorCode, -7);
    EXPECT_EQ(recorders[11].Terminal()->errorCode, -9);
    EXPECT_EQ(recorders[13].Terminal()->errorCode, -10);
    int finished = 0;
    for (const auto& r : recorders) finished += r.Terminal()->state == Outcome::Finished;
    // Requests 3, 7, 11 and 13 must fail, which leaves 26. The script holds ten 500 replies and a
    // request fails only after four of them, so at most two more can fail: 26 - 2 = 24.
    EXPECT_GE(finished, 24);
    EXPECT_FALSE(queue.IsActive());
}

}  // namespace
}  // namespace town::test
