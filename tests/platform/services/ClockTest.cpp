#include <gtest/gtest.h>

#include "platform/services/Clock.h"
#include "support/FakeClock.h"

namespace town::platform {
namespace {

TEST(ClockTest, SystemClockCountsTicksFromYearOne) {
    // 2020-01-01 .. 2100-01-01 in Unix seconds.
    EXPECT_GT(Clock::UnixSeconds(), 1577836800);
    EXPECT_LT(Clock::UnixSeconds(), 4102444800);
    EXPECT_EQ((Clock::UtcNowTicks() - Clock::kUnixEpochTicks) / Clock::kTicksPerSecond,
              Clock::UnixSeconds());
    double a = Clock::RealtimeSinceStartup();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(Clock::RealtimeSinceStartup(), a);
}

class FakeClockUseTest : public test::FakeClockTest {};

TEST_F(FakeClockUseTest, InstalledSourceAnswersUntilRestored) {
    FakeTime().SetUnixSeconds(1'000'000);
    FakeTime().Advance(2.5);
    EXPECT_EQ(Clock::UnixSeconds(), 1'000'002);
    EXPECT_EQ(Clock::RealtimeSinceStartup(), 2.5);
    FakeTime().SetUnixSeconds(-1);
    FakeTime().Advance(0.5);
    EXPECT_EQ(Clock::UnixSeconds(), -1);  // floors, not truncates

    Clock::SetSource(nullptr);
    EXPECT_GT(Clock::UnixSeconds(), 1577836800);
}

}  // namespace
}  // namespace town::platform
