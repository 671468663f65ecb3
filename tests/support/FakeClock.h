// A clock that stands still until the test moves it, and a fixture that installs it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/services/Clock.h"

namespace town::test {

class FakeClock final : public platform::Clock::Source {
  public:
    // 2020-01-01 00:00:00 UTC.
    static constexpr int64_t kDefaultUtcTicks = 637'134'336'000'000'000;

    int64_t UtcNowTicks() const override { return utcTicks_.load(); }
    double RealtimeSinceStartup() const override { return realtime_.load(); }

    void SetUtcTicks(int64_t ticks) { utcTicks_ = ticks; }
    void SetUnixSeconds(int64_t seconds) {
        utcTicks_ = platform::Clock::kUnixEpochTicks + seconds * platform::Clock::kTicksPerSecond;
    }
    void SetRealtime(double seconds) { realtime_ = seconds; }
    // Moves both the wall clock and the start-up time forward.
    void Advance(double seconds) {
        utcTicks_ += static_cast<int64_t>(seconds * platform::Clock::kTicksPerSecond);
        realtime_ = realtime_.load() + seconds;
    }

  private:
    std::atomic<int64_t> utcTicks_{kDefaultUtcTicks};
    std::atomic<double> realtime_{0.0};
};

// Installs a fresh FakeClock as the clock source for each test and restores the system clock.
class FakeClockTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Clock::SetSource(clock_); }
    void TearDown() override { platform::Clock::SetSource(nullptr); }

    FakeClock& FakeTime() { return *clock_; }

  private:
    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
};

}  // namespace town::test
