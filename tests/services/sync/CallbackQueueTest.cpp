// The callback queue on a fake game clock: ready entries before delayed ones, delays counted on
// the game clock, a failing handler logged and passed over, entries queued during a pass left
// for the next, and worker threads queueing while the main thread processes.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Value.h"
#include "platform/services/LogSink.h"
#include "services/sync/CallbackQueue.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

// The queue reads now_ through a lambda that holds this, so a test moves time by assigning now_
// and then calling ProcessQueue. Starting at 10 rather than 0 makes a delay count from the moment
// of queueing.
class CallbackQueueTest : public ::testing::Test {
  protected:
    // Records "<name>:<user value>" for each call.
    JsonResponseHandler Note(const std::string& name) {
        // The handler keeps a copy of the name but a pointer to the fixture, so it must not run
        // after the test has ended.
        return [this, name](const DictPtr&, const Value& userData) {
            journal_.push_back(name + ":" + userData.ToString());
        };
    }

    float now_ = 10.0f;
    CallbackQueue queue_{[this] { return now_; }};
    std::vector<std::string> journal_;
};

// Queued at clock 10 in the order two, zero, one, the entries fall due at 12, 10 and 11. The pass
// at 12.5 shows that an overdue entry still runs, and the one at 20 that nothing runs twice.
TEST_F(CallbackQueueTest, DelayedEntriesRunOnTheFirstPassAtOrAfterTheirTime) {
    queue_.QueueCallback(Note("two"), nullptr, 2.0f, Value(2));
    queue_.QueueCallback(Note("zero"), nullptr, 0.0f, Value(0));
    queue_.QueueCallback(Note("one"), nullptr, 1.0f, Value(1));
    struct Step {
        float clock;
        std::vector<std::string> ran;
    };
    const Step steps[] = {
        {10.0f, {"zero:0"}}, {10.5f, {}},        {11.0f, {"one:1"}},
        {11.75f, {}},        {12.5f, {"two:2"}}, {20.0f, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.clock);
        now_ = step.clock;
        journal_.clear();
        queue_.ProcessQueue();
        EXPECT_EQ(journal_, step.ran);
    }
}

TEST_F(CallbackQueueTest, ReadyEntriesRunBeforeTheDelayedOnesDueInTheSamePass) {
    // Even a delay of zero makes this a delayed entry, so it runs last although it was queued
    // first.
    queue_.QueueCallback(Note("late"), nullptr, 0.0f, Value("a"));
    queue_.QueueCallback(Note("ready"), nullptr, Value("b"));
    JsonResponseHandler wrapped = queue_.AsyncCallback(Note("wrapped"));
    auto reply = Dictionary::Create();
    reply->Set("id", Value(4));
    // The wrapper only queues; the handler runs when the queue is processed.
    wrapped(reply, Value("c"));
    EXPECT_TRUE(journal_.empty());
    queue_.ProcessQueue();
    EXPECT_EQ(journal_, (std::vector<std::string>{"ready:b", "wrapped:c", "late:a"}));
}

TEST_F(CallbackQueueTest, AFailingHandlerIsLoggedAndTheNextOneStillRuns) {
    LogCapture log;
    auto data = Dictionary::Create();
    data->Set("id", Value(7));
    // Two error lines are expected for the one throw: the exception's text, then the handler type
    // with the data written as JSON.
    queue_.QueueCallback([](const DictPtr&, const Value&) { throw std::runtime_error("broken"); },
                         data, Value());
    queue_.QueueCallback(Note("after"), nullptr, Value(1));
    queue_.ProcessQueue();
    EXPECT_EQ(journal_, std::vector<std::string>{"after:1"});
    EXPECT_EQ(
        log.Texts(platform::LogLevel::Error),
        (std::vector<std::string>{
            "Callback processing failure: broken",
            R"(Failed to process callback for MVServer.JsonResponseHandler with data {"id":7})",
        }));
}

// The entry with zero delay is already due while the first pass is running, yet it waits too. A
// handler that queues itself again therefore cannot keep one pass going forever.
TEST_F(CallbackQueueTest, AnEntryQueuedByAHandlerRunsOnTheNextPass) {
    queue_.QueueCallback(
        [this](const DictPtr&, const Value&) {
            journal_.push_back("first");
            queue_.QueueCallback(Note("queued"), nullptr, Value(1));
            queue_.QueueCallback(Note("delayed"), nullptr, 0.0f, Value(2));
        },
        nullptr, Value());
    queue_.ProcessQueue();
    EXPECT_EQ(journal_, std::vector<std::string>{"first"});
    queue_.ProcessQueue();
    EXPECT_EQ(journal_, (std::vector<std::string>{"first", "queued:1", "delayed:2"}));
}

TEST_F(CallbackQueueTest, WorkerThreadsQueueWhileTheMainThreadProcesses) {
    constexpr int kWorkers = 4;
    constexpr int kEach = 200;
    // A plain int is enough, because the wrapped handlers do their counting inside ProcessQueue,
    // which this test calls from the main thread alone; the workers merely queue.
    int ran = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([this, &ran] {
            JsonResponseHandler wrapped =
                queue_.AsyncCallback([&ran](const DictPtr&, const Value&) { ++ran; });
            for (int i = 0; i < kEach; ++i) wrapped(nullptr, Value(i));
        });
    for (int pass = 0; pass < 100; ++pass) queue_.ProcessQueue();
    // Joining comes before the last pass, so no entry can arrive after it. That pass picks up
    // whatever the overlapping ones missed, which makes the total exactly 4 * 200 = 800.
    for (std::thread& worker : workers) worker.join();
    queue_.ProcessQueue();
    EXPECT_EQ(ran, kWorkers * kEach);
}

// Without a clock of its own the queue counts on the engine's frame time.
class CallbackQueueOnTheEngineTest : public EngineFixture {};

// The delay of 0.25 s must lie beyond two frames and within three, so the test depends on a frame
// length from about 0.084 s to just under 0.125 s. With 0.1 s frames the clock has moved 0.2 s,
// then 0.3 s.
TEST_F(CallbackQueueOnTheEngineTest, TheDelayIsCountedInFramesOfGameTime) {
    CallbackQueue queue;
    int ran = 0;
    queue.QueueCallback([&ran](const DictPtr&, const Value&) { ++ran; }, nullptr, 0.25f, Value());
    RunFrames(2);
    queue.ProcessQueue();
    EXPECT_EQ(ran, 0);
    RunFrames(1);
    queue.ProcessQueue();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace town::test
