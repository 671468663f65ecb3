/*
 * Drives the request queue against a scripted fake HTTP client on a fake clock, so that retries,
 * time-outs and the order of callbacks can be checked exactly. A test scripts the steps the fake
 * will play, starts requests with a recorder as their callback, then runs frames, each of which
 * calls the queue's Update. Starting only queues a request; it is sent at a later tick, so nothing
 * happens until frames run. The last test needs no transfers: it hands event messages to contexts
 * registered with the queue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/support/BackendPump.h"
#include "backend/support/FakeHttpClient.h"
#include "backend/support/ReplyRecorder.h"
#include "backend/transport/BackendTestState.h"
#include "backend/transport/ZCWebQueue.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using Step = FakeHttpClient::Step;
using State = ZCWebQueue::ZCWebQueueState;
using Outcome = ReplyRecorder::State;

constexpr const char* kUrl = "https://backend.test/api";

// Members are destroyed in reverse order, so the pump goes first, then the queue, and the fake
// client and the clock outlive both.
class ZCWebQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { queue.Initialize("2.1.0"); }

    FakeHttpClient& Http() { return fake.Client(); }

    // Returns what StartConnection returns: false means refused, with no report to follow. The
    // defaults give a request on the core channel without a check.
    bool Start(ReplyRecorder& recorder, int32_t channel = ZCWebQueue::Channel_Core,
               ZCWebQueue::ZCWebQueueCallback verify = {}, std::string url = kUrl) {
        return queue.StartConnection(channel, nullptr, url, std::nullopt, nullptr, nullptr,
                                     RecordInto(recorder), std::move(verify));
    }
    // Frames until the recorder has its terminal report; the frames it took.
    int RunUntilDone(const ReplyRecorder& recorder, int maxFrames = 2000) {
        // The pump counts frames over the whole test, so the difference gives those of this run.
        // If the limit is reached the expectation fails but the test goes on, so a caller should
        // check Terminal before using it.
        const int before = pump.Frames();
        EXPECT_TRUE(pump.RunUntil([&] { return recorder.Terminal().has_value(); }, maxFrames));
        return pump.Frames() - before;
    }

    BackendTestState state;
    FakeHttpClient::Install fake;
    ZCWebQueue queue;
    BackendPump pump{state.Clock(), [this](double seconds) { queue.Update(seconds); }};
};

TEST_F(ZCWebQueueTest, ScriptedTransfersGiveOneTerminalReport) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Outcome outcome;
        int32_t code;
        // The body for a finished request, the error message for a failed one.
        std::optional<std::string> data;
        // Counts every attempt, the first included, so 4 means three retries.
        size_t requests;
    };
    const std::string connect = "Could not connect to the server.";
    // Transport failures, server errors and frozen attempts are all retried, and the last kind of
    // failure decides the code: -7 or -6. An exception while the transfer is created is not
    // retried: one request, code -1 and the exception's own text.
    const std::vector<Case> cases = {
        {"success", {Step::Reply(200, "ok")}, Outcome::Finished, 0, "ok", 1},
        {"fail, fail, success",
         {Step::Fail("reset"), Step::Fail("reset"), Step::Reply(200, "late")},
         Outcome::Finished,
         0,
         "late",
         3},
        {"four transport failures",
         {Step::Fail("a"), Step::Fail("b"), Step::Fail("c"), Step::Fail("d")},
         Outcome::Failed,
         -7,
         connect,
         4},
        {"four server errors",
         {Step::Reply(500, "x"), Step::Reply(500, "x"), Step::Reply(500, "x"),
          Step::Reply(503, "x")},
         Outcome::Failed,
         -7,
         connect,
         4},
        {"frozen, then success",
         {Step::Hang(), Step::Reply(200, "after")},
         Outcome::Finished,
         0,
         "after",
         2},
        {"four frozen attempts",
         {Step::Hang(), Step::Hang(), Step::Hang(), Step::Hang()},
         Outcome::Failed,
         -6,
         "Connection Timed Out",
         4},
        {"creation raises", {Step::Throw("no socket")}, Outcome::Failed, -1, "no socket", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the place of the fixture's fake for one case, so the request and step counts start
        // from zero each time.
        FakeHttpClient::Install local;
        ReplyRecorder recorder(c.name);
        local.Client().Script(c.steps);
        ASSERT_TRUE(Start(recorder));
        // The longest case is four frozen attempts: 4 * 30 s at 0.1 s a frame is about 1200
        // frames.
        RunUntilDone(recorder, 6000);
        recorder.ExpectOneTerminal();
        ASSERT_TRUE(recorder.Terminal());
        EXPECT_EQ(recorder.Terminal()->state, c.outcome);
        if (c.outcome == Outcome::Failed) {
            EXPECT_EQ(recorder.Terminal()->errorCode, c.code);
            EXPECT_EQ(recorder.Terminal()->message, c.data);
        } else {
            EXPECT_EQ(recorder.Terminal()->data, c.data);
        }
        EXPECT_EQ(local.Client().Requests().size(), c.requests);
        // Steps left over would mean that the queue gave up too early.
        EXPECT_EQ(local.Client().StepsLeft(), 0u);
        // The routine ends only at a tick that finds nothing to do, so it needs frames after the
        // terminal report. The transfers must also be gone before the local fake is.
        pump.RunFrames(2);
        EXPECT_EQ(local.Client().LiveTransfers(), 0);
        EXPECT_FALSE(queue.IsActive());
    }
}

TEST_F(ZCWebQueueTest, AFrozenAttemptTimesOutJustAfterThirtySecondsAndIsRetried) {
    // The second hang keeps the retry running, so that it can be counted at the end.
    Http().Script({Step::Hang(), Step::Hang()});
    ReplyRecorder recorder;
    ASSERT_TRUE(Start(recorder));
    pump.RunFrames(299);  // 29.9 s of silence
    EXPECT_EQ(Http().Requests().size(), 1u);
    pump.RunFrames(3);  // past 30 s: the attempt fails quietly and the next one starts
    EXPECT_EQ(Http().Requests().size(), 2u);
    EXPECT_FALSE(recorder.Terminal());
    // One and not two: the frozen transfer was let go when its retry began.
    EXPECT_EQ(Http().LiveTransfers(), 1);
}

TEST_F(ZCWebQueueTest, ProgressIsReportedAsItMovesThenOneAndFinished) {
    // The repeated 0.25 is there to show that progress which has not moved is not reported again.
    Http().Script(Step::Progress({0.25f, 0.25f, 0.5f}, 200, "body"));
    ReplyRecorder recorder;
    ASSERT_TRUE(Start(recorder));
    RunUntilDone(recorder);
    // The fake shows 1 as it completes, a tick before the queue finds it done and reports 1.
    EXPECT_EQ(recorder.Progress(), (std::vector<float>{0.25f, 0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(recorder.Terminal()->data, "body");
}

TEST_F(ZCWebQueueTest, RefusedRequestsAreNotQueued) {
    ReplyRecorder recorder;
    // Each call has one fault: an empty address, no callback, then a channel on either side of the
    // valid range 0 to 13.
    EXPECT_FALSE(Start(recorder, 0, {}, ""));
    EXPECT_FALSE(queue.StartConnection(0, nullptr, kUrl, std::nullopt, nullptr, nullptr, {}, {}));
    EXPECT_FALSE(Start(recorder, 14));
    EXPECT_FALSE(Start(recorder, -1));
    EXPECT_EQ(queue.PendingCount(), 0u);
    // Frames run although nothing is pending, to show that a refusal does not turn into a late
    // callback either.
    pump.RunFrames(3);
    EXPECT_TRUE(recorder.Events().empty());
    EXPECT_TRUE(Http().Requests().empty());
}

TEST_F(ZCWebQueueTest, AnAddressTheConnectionRefusesFailsAtOnceWithNothingSent) {
    ReplyRecorder recorder;
    // Start still returns true: the address is judged when the request is about to be sent, so the
    // refusal comes through the callback at the first tick.
    ASSERT_TRUE(Start(recorder, 0, {}, "http://example.com/api"));
    pump.Frame();
    ASSERT_TRUE(recorder.Terminal());
    EXPECT_EQ(recorder.Terminal()->errorCode, -9);
    EXPECT_EQ(recorder.Terminal()->message, "Invalid Connection Data.");
    EXPECT_TRUE(Http().Requests().empty());
}

TEST_F(ZCWebQueueTest, AStaleRequestFailsVerificationAndTheNextOneStartsAtTheNextTick) {
    // A single reply for two requests, since the stale one must end before it gets to the client.
    Http().Script(Step::Reply(200, "second"));
    ReplyRecorder stale("stale"), next("next");
    int checks = 0;
    // The check is asked once, with the state Updated, before anything is sent. Returning false
    // ends the request with -10, and no retry follows.
    ASSERT_TRUE(Start(stale, 1, [&](State state, auto&&, auto&&, auto&&) {
        EXPECT_EQ(state, State::Updated);
        ++checks;
        return false;
    }));
    ASSERT_TRUE(Start(next, 1));
    // The failed check uses up this tick for channel 1, so the next request has to wait for the
    // following one.
    pump.Frame();
    ASSERT_TRUE(stale.Terminal());
    EXPECT_EQ(stale.Terminal()->errorCode, -10);
    EXPECT_EQ(stale.Terminal()->message, "Failed Call Verification.");
    EXPECT_FALSE(next.Terminal());
    pump.Frame();
    EXPECT_EQ(next.Terminal()->data, "second");
    EXPECT_EQ(checks, 1);
}

TEST_F(ZCWebQueueTest, AThrowingCheckOrCallbackEndsOnlyItsRequest) {
    // Four steps for five requests: the one whose check throws never gets as far as the client.
    // Which request takes which step is left open, since two channels draw from the same script,
    // so the bodies are not compared.
    Http().Script({Step::Progress({0.5f}, 200, "a"), Step::Reply(200, "b"), Step::Reply(200, "c"),
                   Step::Reply(200, "d")});
    ReplyRecorder throwingCheck("check"), onProgress("progress"), onFinished("finished"),
        after("after"), other("other");
    ASSERT_TRUE(Start(throwingCheck, 1,
                      [](auto&&...) -> bool { throw std::runtime_error("check fault"); }));
    // Throws at its first progress report: ended with one Failed, no retry.
    auto progressCallback = RecordInto(onProgress);
    ASSERT_TRUE(queue.StartConnection(1, nullptr, kUrl, std::nullopt, nullptr, nullptr,
                                      [&](State s, auto&& e, auto&& u, auto&& d) -> bool {
                                          // Recorded before the throw, so the recorder also holds
                                          // the report that caused the fault.
                                          progressCallback(s, e, u, d);
                                          if (s == State::Updated)
                                              throw std::runtime_error("progress fault");
                                          return true;
                                      },
                                      {}));
    // Throws after its Finished: nothing more is reported.
    auto finishedCallback = RecordInto(onFinished);
    ASSERT_TRUE(queue.StartConnection(1, nullptr, kUrl, std::nullopt, nullptr, nullptr,
                                      [&](State s, auto&& e, auto&& u, auto&& d) -> bool {
                                          // The Finished report is already recorded when the
                                          // exception leaves, so a Failed sent after it would
                                          // count as a second terminal report.
                                          finishedCallback(s, e, u, d);
                                          if (s == State::Finished)
                                              throw std::runtime_error("finished fault");
                                          return true;
                                      },
                                      {}));
    // Waits behind the three faulty requests on channel 1, so it finishes only if each of them
    // frees the channel.
    ASSERT_TRUE(Start(after, 1));
    ASSERT_TRUE(Start(other, 2));
    ASSERT_TRUE(pump.RunUntil([&] { return after.Terminal() && other.Terminal(); }, 50));

    EXPECT_EQ(throwingCheck.Terminal()->errorCode, -1);
    EXPECT_EQ(throwingCheck.Terminal()->message, "check fault");
    EXPECT_EQ(onProgress.Terminal()->errorCode, -1);
    EXPECT_EQ(onProgress.Terminal()->message, "progress fault");
    EXPECT_EQ(onFinished.Terminal()->state, Outcome::Finished);
    for (const ReplyRecorder* r : {&throwingCheck, &onProgress, &onFinished, &after, &other})
        r->ExpectOneTerminal();
    // One request each for the four that were sent: an exception from a callback does not lead to
    // a retry.
    EXPECT_EQ(Http().Requests().size(), 4u);
    pump.RunFrames(2);
    EXPECT_FALSE(queue.IsActive());
}

TEST_F(ZCWebQueueTest, FixedChannelsKeepOrderAndTransportRequestsTakeChannelsInTurn) {
    // Hanging transfers keep their channels busy, so the requests behind them stay visible as
    // pending. Only eleven of the thirteen steps are used.
    for (int i = 0; i < 13; ++i) Http().Script(Step::Hang());
    ReplyRecorder r[13];
    ASSERT_TRUE(Start(r[0], 1));
    ASSERT_TRUE(Start(r[1], 1));
    for (int i = 2; i < 13; ++i) ASSERT_TRUE(Start(r[i], ZCWebQueue::Channel_Transport));
    pump.Frame();
    // One request on channel 1, ten on channels 4 to 13; the eleventh waits on channel 4.
    EXPECT_EQ(Http().Requests().size(), 11u);
    // The request is read through the channel's current data, so one must be running here. Start
    // gave it no user data.
    EXPECT_EQ(queue.Channel(1).CurrentData()->UserData(), nullptr);
    EXPECT_TRUE(queue.Channel(1).HasConnectionsPending());
    EXPECT_TRUE(queue.Channel(4).HasConnectionsPending());
    for (int channel = 5; channel < 14; ++channel)
        EXPECT_FALSE(queue.Channel(channel).HasConnectionsPending()) << channel;
    // Ten requests took channels 4 to 13 and the eleventh wrapped round to 4, so 5 is next in
    // turn.
    EXPECT_EQ(queue.GetTransportChannel(), 5);
}

TEST_F(ZCWebQueueTest, TicksRunOncePerTenthOfGameTimeAndStopWhenIdle) {
    Http().Script({Step::Reply(200, "1"), Step::Reply(200, "2"), Step::Reply(200, "3")});
    ReplyRecorder first("first"), second("second"), third("third");
    // Both go on channel 1, so the second cannot start before a later tick and shows when that
    // tick comes.
    ASSERT_TRUE(Start(first, 1));
    ASSERT_TRUE(Start(second, 1));
    // The frame that starts the routine ticks at once, even with the game clock stopped.
    queue.Update(0.0);
    EXPECT_TRUE(first.Terminal());
    EXPECT_TRUE(queue.IsActive());
    queue.Update(0.0);
    // Only half of the 0.1 s interval has passed, so no tick is due.
    queue.Update(0.05);
    EXPECT_FALSE(second.Terminal());
    // The two halves add up to 0.1 exactly, in floating point too, so the tick falls on this call.
    queue.Update(0.05);
    EXPECT_TRUE(second.Terminal());
    // The next tick finds nothing to do and ends the routine.
    queue.Update(0.1);
    EXPECT_FALSE(queue.IsActive());
    // A request started after the routine has ended must start it again, and its first frame ticks
    // at once as before.
    ASSERT_TRUE(Start(third, 3));
    queue.Update(0.0);
    EXPECT_TRUE(third.Terminal());
}

TEST_F(ZCWebQueueTest, ClearingDropsEveryRequestWithoutACallback) {
    // A second step is ready, so a request that wrongly survived the clearing could really start
    // and be counted.
    Http().Script({Step::Hang(), Step::Hang()});
    ReplyRecorder running("running"), waiting("waiting"), pending("pending");
    // Catches the three stages a request can be in when the queue is cleared: running, waiting
    // behind it on the same channel, and started but not yet seen by a tick.
    ASSERT_TRUE(Start(running, 1));
    ASSERT_TRUE(Start(waiting, 1));
    pump.Frame();
    ASSERT_TRUE(Start(pending, 2));
    queue.ClearConnections();
    EXPECT_FALSE(queue.HasActiveConnections());
    // Checked before any further frame: clearing itself ends the transfer.
    EXPECT_EQ(Http().LiveTransfers(), 0);
    // 400 frames are 40 s, longer than the 30 s time-out, so an attempt left behind would time out
    // and be retried by now.
    pump.RunFrames(400);
    for (const ReplyRecorder* r : {&running, &waiting, &pending}) EXPECT_FALSE(r->Terminal());
    EXPECT_EQ(Http().Requests().size(), 1u);
}

TEST_F(ZCWebQueueTest, ASavedBodyIsNotHandedBackAndAFailedSaveHandsBackTheText) {
    TempFolder folder;
    // An ordinary file used as if it were a folder: nothing can be created below it, so the save
    // has to fail.
    const std::filesystem::path blocker = std::filesystem::path(folder.Path()) / "file";
    std::ofstream(blocker) << "x";
    struct Case {
        std::filesystem::path target;
        std::optional<std::string> data;
    };
    // The folder "new" does not exist yet, so the first save must create it. Saved, the body is
    // not returned; unsaved, it comes back as data.
    const Case cases[] = {{std::filesystem::path(folder.Path()) / "new" / "body.bin", std::nullopt},
                          {blocker / "body.bin", "payload"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        Http().Script(Step::Reply(200, "payload"));
        ReplyRecorder recorder;
        ASSERT_TRUE(queue.StartConnection(2, nullptr, kUrl, c.target.string(), nullptr, nullptr,
                                          RecordInto(recorder), {}));
        RunUntilDone(recorder);
        // A failed save does not fail the request, since the transfer itself worked.
        EXPECT_EQ(recorder.Terminal()->state, Outcome::Finished);
        EXPECT_EQ(recorder.Terminal()->data, c.data);
    }
    std::ifstream saved(cases[0].target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "payload");
}

// Records what a context's main responder hears.
class EventListener : public CirrantDelegate {
  public:
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr&,
                             const DictionaryPtr& data, const ContextPtr&) override {
        // Without data the entry is the bare module name, so an entry with a colon shows that data
        // came along.
        heard.push_back(module + (data ? ":" + data->ToJsonString() : std::string()));
    }
    std::vector<std::string> heard;
};

TEST_F(ZCWebQueueTest, AnExternalMessageReachesItsContextOnce) {
    auto listener = std::make_shared<EventListener>();
    auto both = std::make_shared<CirrantContext>(std::optional<std::string>("login"));
    int contextCalls = 0;
    both->SetResponder(listener);
    // Both responders are set to show which is preferred: an external message goes to the main one
    // and the context responder stays silent.
    both->SetContextResponder([&](const std::shared_ptr<CirrantContext>&) { ++contextCalls; });
    queue.RegisterEventMessage(both);

    // The value of "call" picks the registered context by its name.
    queue.onExternalMessage("{\"call\":\"login\",\"status\":\"ok\"}");
    ASSERT_EQ(listener->heard.size(), 1u);
    // A test for the beginning only: rfind from position 0 can match nowhere else, so the JSON
    // after the colon is not compared.
    EXPECT_EQ(listener->heard[0].rfind("login:", 0), 0u);
    EXPECT_EQ(contextCalls, 0);
    // Delivery used up the registration, so the same name finds no context now.
    queue.onExternalMessage("{\"call\":\"login\"}");
    EXPECT_EQ(listener->heard.size(), 1u);

    // Without a main responder the context responder gets the message in the context.
    auto plain = std::make_shared<CirrantContext>(std::optional<std::string>("share"));
    std::shared_ptr<CirrantObjectBase> delivered;
    plain->SetContextResponder(
        [&](const std::shared_ptr<CirrantContext>& c) { delivered = c->objectWithKey("message"); });
    queue.RegisterEventMessage(plain);
    queue.onExternalMessage("{\"call\":\"share\",\"n\":1}");
    ASSERT_TRUE(delivered);
    // The whole message is delivered, with "call" still in it beside "n".
    EXPECT_EQ(std::dynamic_pointer_cast<CirrantDictionary>(delivered)->count(), 2);

    // By name: the context responder wins; unknown names and bad messages change nothing.
    auto named = std::make_shared<CirrantContext>(std::optional<std::string>("named"));
    named->SetResponder(listener);
    named->SetContextResponder([&](const std::shared_ptr<CirrantContext>&) { ++contextCalls; });
    queue.RegisterEventMessage(named);
    queue.HandleEventMessage("nobody");
    queue.HandleEventMessage("");
    queue.onExternalMessage("");
    queue.onExternalMessage("not json");
    // The first call reaches the context responder and uses up the registration, so the second
    // finds nothing and the count stays at 1.
    queue.HandleEventMessage("named");
    queue.HandleEventMessage("named");
    EXPECT_EQ(contextCalls, 1);
    EXPECT_EQ(listener->heard.size(), 1u);
    // The responders hold references to locals of this test and to the listener, so they are
    // detached before those go.
    for (auto* c : {both.get(), plain.get(), named.get()}) {
        c->SetResponder(nullptr);
        c->SetContextResponder(nullptr);
    }
}

}  // namespace
}  // namespace town::test
