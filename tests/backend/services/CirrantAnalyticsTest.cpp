// The statistics identity: stat times on the server clock, fresh ids and the device sequence.
#include <gtest/gtest.h>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/services/CirrantAnalytics.h"
#include "support/FakeClock.h"

namespace town {
namespace {

class CirrantAnalyticsTest : public test::FakeClockTest {
  protected:
    // The system shim reads the time since boot from the fake clock; the server clock's file is
    // never written.
    void SetUp() override {
        FakeClockTest::SetUp();
        saved_ = CirrantTime::SaveState();
        CirrantPlatform::Reset();
        CirrantPlatform::Init(CirrantPlatformType::System);
        CirrantTime::SetFileWriter(
            [](const std::string&, std::span<const uint8_t>) { return true; });
        FakeTime().SetUnixSeconds(1'600'000'000);
        CirrantTime::RestoreState({});
        CirrantAnalytics::Reset();
    }
    void TearDown() override {
        CirrantAnalytics::Reset();
        CirrantTime::SetFileWriter(nullptr);
        CirrantTime::RestoreState(saved_);
        CirrantPlatform::Reset();
        FakeClockTest::TearDown();
    }
    CirrantTime::State saved_;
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
