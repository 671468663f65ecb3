// The statistics identity: stat times on the server clock, fresh ids and the device sequence.
#include <gtest/gtest.h>

#include "backend/accounts/CirrantTime.h"
#include "backend/services/CirrantAnalytics.h"
#include "support/FakeClock.h"

namespace town {
namespace {

class CirrantAnalyticsTest : public test::FakeClockTest {
  protected:
    void SetUp() override {
        FakeClockTest::SetUp();
        saved_ = CirrantTime::LastServerTime();
        FakeTime().SetUnixSeconds(1'600'000'000);
        CirrantTime::UpdateServerTime(0);
        CirrantAnalytics::Reset();
    }
    void TearDown() override {
        CirrantTime::UpdateServerTime(saved_);
        CirrantAnalytics::Reset();
        FakeClockTest::TearDown();
    }
    int64_t saved_ = 0;
};

TEST_F(CirrantAnalyticsTest, StatTimesFollowTheServerClockNotTheWallClock) {
    EXPECT_EQ(CirrantAnalytics::AnalyticTime(), 1'600'000'000u);  // no server time yet

    FakeTime().SetRealtime(10.0);
    CirrantTime::UpdateServerTime(1'700'000'000);
    FakeTime().Advance(25.0);
    FakeTime().SetUnixSeconds(5);  // a changed device clock does not move it
    EXPECT_EQ(CirrantAnalytics::AnalyticTime(), 1'700'000'025u);
}

TEST_F(CirrantAnalyticsTest, IdsAreTimeRandomAndTicksAndTheSequenceCounts) {
    FakeTime().SetRealtime(2.5);           // 2500 ms
    const uint32_t step = 1'600'000'000u;  // even: added once per draw
    EXPECT_EQ(CirrantAnalytics::GenerateGUID(),
              "1600000000" + std::to_string(step & 0xFFFF) + "2500");
    const std::string second = CirrantAnalytics::GenerateGUID();
    EXPECT_EQ(second, "1600000000" + std::to_string((step * 2) & 0xFFFF) + "2500");

    const std::string device = CirrantAnalytics::DeviceGUID();
    EXPECT_EQ(CirrantAnalytics::DeviceGUID(), device);
    EXPECT_EQ(CirrantAnalytics::DeviceSequenceID(), 0u);
    EXPECT_EQ(CirrantAnalytics::DeviceSequenceID(), 1u);
    EXPECT_EQ(CirrantAnalytics::DeviceSequenceID(), 2u);
}

TEST_F(CirrantAnalyticsTest, AnOddStepIsAddedTwicePerDraw) {
    FakeTime().SetUnixSeconds(7);
    CirrantAnalytics::Reset();
    EXPECT_EQ(CirrantAnalytics::Fast_Rand(), 14u);
    EXPECT_EQ(CirrantAnalytics::Fast_Rand(), 28u);
}

}  // namespace
}  // namespace town
