// Epoch seconds with the debug offsets, the accelerated debug clock, durations and KX-Date.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "platform/http/HttpHeaders.h"
#include "services/sync/KXSettings.h"
#include "support/FakeClock.h"

namespace town {
namespace {

constexpr int64_t kTicks = DateTime::TicksPerSecond;

// Fake time, and the debug clock, offsets and settings put back after each test.
class EpochTimeTest : public test::FakeClockTest {
  protected:
    // The saved values are read after the base class has set up, and TearDown puts them back
    // before the base class tears down, so both steps run with fake time in place.
    void SetUp() override {
        FakeClockTest::SetUp();
        settings_ = KXSettings::SaveState();
        multiplier_ = MVUtils::TimeMultiplier();
    }
    void TearDown() override {
        MVUtils::isFastForwarding = false;
        MVUtils::FastForwardOffset = 0;
        MVUtils::AddTimeOffset = 0;
        MVUtils::SetTimeMultiplier(multiplier_);
        // A clock set to EPOCH takes the current time as its seed on the next read, so no seed
        // from this test carries over to the next.
        MVUtils::SetUtcNow(MVUtils::EPOCH);
        KXSettings::RestoreState(settings_);
        FakeClockTest::TearDown();
    }
    // Only the one flag changes; the rest of the settings go back as they were read.
    static void SetProduction(bool on) {
        KXSettings::State state = KXSettings::SaveState();
        state.cirrantProduction = on;
        KXSettings::RestoreState(state);
    }

  private:
    KXSettings::State settings_;
    float multiplier_ = 0;
};

TEST_F(EpochTimeTest, OffsetsCountOnlyOutsideProduction) {
    struct Case {
        uint64_t fastForward, addTime;
        bool production;
        uint64_t expected;
    };
    // The date below is 100 s after the origin. Outside production both offsets are added, 100 +
    // 3600 + 7 = 3707; in production the same offsets are ignored and 100 comes out.
    const Case cases[] = {
        {0, 0, false, 100}, {3600, 0, false, 3700}, {3600, 7, false, 3707}, {3600, 7, true, 100}};
    const DateTime dt(1970, 1, 1, 0, 1, 40, DateTimeKind::Utc);
    for (const Case& c : cases) {
        MVUtils::FastForwardOffset = c.fastForward;
        MVUtils::AddTimeOffset = c.addTime;
        SetProduction(c.production);
        EXPECT_EQ(MVUtils::EpochTime(dt), c.expected) << c.fastForward << " " << c.production;
    }

    FakeTime().SetUnixSeconds(1'600'000'000);
    MVUtils::FastForwardOffset = 3600;
    MVUtils::AddTimeOffset = 0;
    SetProduction(false);
    EXPECT_EQ(MVUtils::EpochTime(), 1'600'003'600u);
    SetProduction(true);
    EXPECT_EQ(MVUtils::EpochTime(), 1'600'000'000u);
}

TEST_F(EpochTimeTest, CutsTowardZeroAndNeverWrapsBeforeTheOrigin) {
    EXPECT_EQ(MVUtils::EpochTime(DateTime(DateTime::UnixEpochTicks + 10 * kTicks - 1)), 9u);
    // One second before the origin would be -1, which an unsigned result would turn into a huge
    // number; it is held at 0 instead.
    EXPECT_EQ(MVUtils::EpochTime(DateTime(1969, 12, 31, 23, 59, 59)), 0u);
    EXPECT_EQ(MVUtils::EpochTime(DateTime(1, 1, 1)), 0u);
}

TEST_F(EpochTimeTest, EpochToDateTimeIsTheInverseToWholeSeconds) {
    const DateTime t(2021, 3, 4, 5, 6, 7, 890);
    DateTime back = MVUtils::EpochToDateTime(MVUtils::EpochTime(t));
    EXPECT_EQ(back, DateTime(2021, 3, 4, 5, 6, 7));
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    // The last whole second of the year 9999 is the largest value accepted; one more throws
    // instead of wrapping.
    EXPECT_EQ(MVUtils::EpochToDateTime(253'402'300'799u), DateTime(9999, 12, 31, 23, 59, 59));
    EXPECT_THROW(MVUtils::EpochToDateTime(253'402'300'800u), ArgumentException);
}

TEST_F(EpochTimeTest, DebugClockRunsFiftyTimesFasterFromANewSeed) {
    MVUtils::SetUtcNow(MVUtils::EPOCH);
    DateTime first = MVUtils::UtcNow();
    EXPECT_EQ(first.Ticks(), FakeTime().UtcNowTicks());
    FakeTime().Advance(2.0);
    // The factor 50 is the multiplier in force when the test starts, as nothing here sets it: 2 s
    // of real time become 100 s. This is why TearDown must restore it.
    EXPECT_EQ(MVUtils::UtcNow().Ticks(), first.Ticks() + 100 * kTicks);

    // EpochTime() reads it only while fast-forwarding.
    const uint64_t real = MVUtils::EpochTime();
    MVUtils::isFastForwarding = true;
    EXPECT_EQ(MVUtils::EpochTime(), real + 98);  // the real clock is 2 s past the seed
    MVUtils::isFastForwarding = false;
    EXPECT_EQ(MVUtils::EpochTime(), real);
}

TEST_F(EpochTimeTest, DebugClockKeepsItsSinglePrecisionProduct) {
    // 2^24 + 1 ticks is not a float: the product rounds to 2^24.
    MVUtils::SetTimeMultiplier(1.0f);
    // Seeding with the present time makes the elapsed part start at zero, so the value multiplied
    // is exactly the 16,777,217 ticks added below. A multiplier of 1 leaves rounding as the only
    // change.
    MVUtils::SetUtcNow(DateTime(FakeTime().UtcNowTicks()));
    const int64_t seed = FakeTime().UtcNowTicks();
    FakeTime().SetUtcTicks(seed + 16'777'217);
    EXPECT_EQ(MVUtils::UtcNow().Ticks(), seed + 16'777'216);
}

TEST_F(EpochTimeTest, DebugClockSaturatesForHugeOrNonFiniteMultipliers) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float multiplier;
        double advance;
        int64_t expected;  // -1: the seed
    };
    // The result is held between 0 and MaxTicks. A negative advance under an infinite multiplier
    // gives minus infinity and so 0, while NaN leaves the clock at its seed.
    const Case cases[] = {
        {1e30f, 1.0, DateTime::MaxTicks},
        {inf, 1.0, DateTime::MaxTicks},
        {-inf, 1.0, 0},
        {-1e30f, 1.0, 0},
        {inf, -1.0, 0},
        {std::nanf(""), 1.0, -1},
        {inf, 0.0, -1},  // 0 x infinity is NaN: no advance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.multiplier) + " over " + std::to_string(c.advance));
        // Each case moves the clock, so the time and the seed are set again for every row.
        FakeTime().SetUnixSeconds(1'600'000'000);
        const int64_t seed = FakeTime().UtcNowTicks();
        MVUtils::SetUtcNow(DateTime(seed));
        MVUtils::SetTimeMultiplier(c.multiplier);
        FakeTime().Advance(c.advance);
        EXPECT_EQ(MVUtils::UtcNow().Ticks(), c.expected < 0 ? seed : c.expected);
    }
}

TEST_F(EpochTimeTest, StartTimeIsTakenOnFirstUse) {
    MVUtils::ResetAppStartTime();
    FakeTime().SetUnixSeconds(1'000);
    // EpochTime() itself fixes the start time at 1000, so the later read at 5000 still gives 1000.
    EXPECT_EQ(MVUtils::EpochTime(), 1'000u);
    FakeTime().SetUnixSeconds(5'000);
    EXPECT_EQ(MVUtils::APP_START_TIME(), 1'000u);

    MVUtils::ResetAppStartTime();
    EXPECT_EQ(MVUtils::APP_START_TIME(), 5'000u);
    MVUtils::ResetAppStartTime();
}

TEST(DurationToStringTest, CompactTexts) {
    // At most two units are shown and the rest is cut, not rounded: 3659 s is 1h 0m 59s and
    // becomes 1h. A second unit of zero is left out. The last value is the largest uint64_t:
    // 213503982334601 days leave 25215 s, which is 7 h and 15 s.
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0s"},
        {59, "59s"},
        {60, "1m"},
        {61, "1m 1s"},
        {3599, "59m 59s"},
        {3600, "1h"},
        {3659, "1h"},
        {3660, "1h 1m"},
        {86399, "23h 59m"},
        {86400, "1d"},
        {90000, "1d 1h"},
        {172800, "2d"},
        {18'446'744'073'709'551'615u, "213503982334601d 7h"}};
    for (const auto& [duration, text] : cases) {
        EXPECT_EQ(MVUtils::DurationToString(duration), text) << duration;
        EXPECT_EQ(MVUtils::DurationToString(duration, false), text) << duration;
    }
}

TEST_F(EpochTimeTest, DateHeaderUsesTheRealClockInRfc1123Form) {
    // Day, hour and year are padded with zeros, as in 06, 08 and 0999.
    const std::pair<DateTime, const char*> cases[] = {
        {DateTime(1994, 11, 6, 8, 49, 37), "Sun, 06 Nov 1994 08:49:37 GMT"},
        {DateTime(2000, 2, 29, 23, 0, 9), "Tue, 29 Feb 2000 23:00:09 GMT"},
        {DateTime(1970, 1, 1), "Thu, 01 Jan 1970 00:00:00 GMT"},
        {DateTime(999, 12, 31), "Tue, 31 Dec 0999 00:00:00 GMT"}};
    // The debug clock, far from the real time, must not show.
    MVUtils::isFastForwarding = true;
    MVUtils::SetUtcNow(DateTime(2030, 1, 1));
    for (const auto& [when, text] : cases) {
        FakeTime().SetUtcTicks(when.Ticks());
        platform::HttpHeaders headers;
        MVUtils::SetDefaultHeaders(headers);
        EXPECT_EQ(headers.Get("KX-Date"), text);
    }
}

}  // namespace
}  // namespace town
