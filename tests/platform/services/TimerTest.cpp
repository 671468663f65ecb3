/*
 * Covers timers driven by two kinds of scheduler. Most tests use a manual scheduler whose clock
 * moves only through Advance, so due times are exact and nothing sleeps. The last test uses real
 * threads, where callbacks run off the main thread and the checks must tolerate uneven timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/services/ManualTimerScheduler.h"
#include "platform/services/ThreadTimerScheduler.h"
#include "platform/services/Timer.h"

namespace town::platform {
namespace {

class TimerTest : public ::testing::Test {
  protected:
    // Shared between the test and its timers, so the test moves the same clock that the timers are
    // armed on.
    std::shared_ptr<ManualTimerScheduler> scheduler_ = std::make_shared<ManualTimerScheduler>();
};

TEST_F(TimerTest, OneShotFiresOnceAndDisablesItself) {
    Timer timer(250, scheduler_);
    timer.SetAutoReset(false);
    int fired = 0;
    timer.SetElapsed([&] { ++fired; });
    timer.Start();
    // One millisecond short of the interval must not fire, and the next single step must.
    scheduler_->Advance(249);
    EXPECT_EQ(fired, 0);
    scheduler_->Advance(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.Enabled());
    scheduler_->Advance(1000);
    EXPECT_EQ(fired, 1);

    timer.Start();  // can be started again
    scheduler_->Advance(250);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, PeriodicFiresEveryIntervalUntilStopped) {
    Timer a(100, scheduler_);
    Timer b(150, scheduler_);
    std::vector<std::string> order;
    a.SetElapsed([&] { order.push_back("a" + std::to_string(int(scheduler_->NowMs()))); });
    b.SetElapsed([&] { order.push_back("b" + std::to_string(int(scheduler_->NowMs()))); });
    a.Start();
    b.Start();
    // One Advance passes several due times and fires them in time order, with the clock standing
    // at each due time during its callback. At 300 both timers are due, and a comes before b.
    scheduler_->Advance(300);
    EXPECT_EQ(order, (std::vector<std::string>{"a100", "b150", "a200", "a300", "b300"}));

    a.Stop();
    EXPECT_FALSE(a.Enabled());
    order.clear();
    // Stopping a leaves b in step: it last fired at 300, so it is due at 450 and 600.
    scheduler_->Advance(300);
    EXPECT_EQ(order, (std::vector<std::string>{"b450", "b600"}));
}

TEST_F(TimerTest, IntervalChangesAndBadIntervals) {
    Timer timer(100, scheduler_);
    int fired = 0;
    timer.SetElapsed([&] { ++fired; });
    timer.Start();
    scheduler_->Advance(50);
    // Set at 50, the new wait ends at 150. The clock then reads 110, past the original due time of
    // 100 but too early, and fires at 150.
    EXPECT_TRUE(timer.SetInterval(100));  // the wait starts anew
    scheduler_->Advance(60);
    EXPECT_EQ(fired, 0);
    scheduler_->Advance(40);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.SetInterval(0));
    EXPECT_FALSE(timer.SetInterval(-5));
    EXPECT_FALSE(timer.SetInterval(NAN));
    // Rejected intervals leave the previous one in force.
    EXPECT_EQ(timer.Interval(), 100);
}

TEST_F(TimerTest, DestroyingATimerDisarmsIt) {
    int fired = 0;
    {
        Timer timer(10, scheduler_);
        timer.SetElapsed([&] { ++fired; });
        timer.Start();
        EXPECT_EQ(scheduler_->ArmedCount(), 1u);
    }
    // The armed entry must go with the timer, because its callback would otherwise run for an
    // object that no longer exists.
    EXPECT_EQ(scheduler_->ArmedCount(), 0u);
    scheduler_->Advance(100);
    EXPECT_EQ(fired, 0);
}

TEST(ThreadTimerTest, FiresOnAWorkerThreadAndStopsCleanly) {
    auto scheduler = std::make_shared<ThreadTimerScheduler>();
    // The callbacks write these from a worker thread while the test reads them, hence the atomics.
    std::atomic<int> ticks{0};
    std::atomic<bool> otherThread{false};
    const auto main = std::this_thread::get_id();
    Timer periodic(5, scheduler);
    periodic.SetElapsed([&] {
        otherThread = std::this_thread::get_id() != main;
        ++ticks;
    });
    periodic.Start();
    Timer once(5, scheduler);
    once.SetAutoReset(false);
    std::atomic<int> onceTicks{0};
    once.SetElapsed([&] { ++onceTicks; });
    once.Start();
    // Polls for at most 400 rounds of 5 ms, about two seconds, and leaves early once both timers
    // have done their part, so a slow machine gets time without slowing a fast one.
    for (int i = 0; i < 400 && (ticks < 3 || once.Enabled()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    periodic.Stop();
    // Read after Stop, so a tick that was already under way is included in the count.
    const int after = ticks;
    EXPECT_GE(after, 3);
    EXPECT_TRUE(otherThread);
    EXPECT_EQ(onceTicks, 1);
    EXPECT_FALSE(once.Enabled());
    // Six intervals of the periodic timer, long enough for a stray tick to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ticks, after);  // no tick after Stop returned
}

}  // namespace
}  // namespace town::platform
