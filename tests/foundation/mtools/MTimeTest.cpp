/*
 * Checks MTime's conversions between clock readings, calendar dates, ISO texts and seconds counted
 * from the start of 2012, along with the byte-swapped form used for saves. A fake clock supplies
 * the present, so each expected value is exact and time passes only when a test advances it. The
 * static current time outlives a test, so the fixture saves it before each one and puts it back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "foundation/mtools/MTime.h"
#include "support/FakeClock.h"

namespace town::test {
namespace {

// Unix time of 2012-01-01 00:00 UTC, the zero point of the constant time stamps. Adding it turns
// such a stamp into Unix seconds.
constexpr int64_t kOriginUnixSeconds = 1325376000;

class MTimeTest : public FakeClockTest {
  protected:
    void SetUp() override {
        FakeClockTest::SetUp();
        saved_ = MTime::sCurrentTime;
    }
    // Undoes SetUp in reverse order, so the fake clock goes last.
    void TearDown() override {
        MTime::sCurrentTime = saved_;
        FakeClockTest::TearDown();
    }

    double saved_ = 0;
};

TEST_F(MTimeTest, ConstantTimeStampCountsFrom2012) {
    FakeTime().SetUnixSeconds(kOriginUnixSeconds + 90);
    EXPECT_EQ(MTime::ConstantTimeStamp(), 90);
    EXPECT_EQ(MTime::ConstantTimeStamp(), MTime::CurrentTimeSinceEpoch() - kOriginUnixSeconds);
    // The whole-second stamp drops the fraction: 90.75 still reads as 90.
    FakeTime().Advance(0.75);
    EXPECT_EQ(MTime::ConstantTimeStamp(), 90);
    EXPECT_DOUBLE_EQ(MTime::ConstantTimeStampPrecise(), 90.75);
}

TEST_F(MTimeTest, DatesCountFromTheOrigin) {
    EXPECT_EQ(MTime::ConstantTimeStampFromTime(2012, 1, 1), 0);
    EXPECT_EQ(MTime::ConstantTimeStampFromTime(2012, 1, 2), 86400);
    EXPECT_EQ(MTime::ConstantTimeStampFromTime(2011, 12, 31), -86400);
    EXPECT_DOUBLE_EQ(MTime::ConstantTimeStampFromTimePrecise(2012, 1, 2), 86400.0);
    // February 2012 has 29 days, so the 30th is refused and does not roll over into March.
    EXPECT_THROW(MTime::ConstantTimeStampFromTime(2012, 2, 30), ArgumentException);
    // Whole seconds are cut toward zero, before the origin as after it.
    DateTime justBefore(2011, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc);
    // Half a second before the origin is -0.5, which cuts to 0; rounding down would give -1.
    EXPECT_EQ(MTime::ConstantTimeStampFromDate(justBefore), 0);
    EXPECT_DOUBLE_EQ(MTime::ConstantTimeStampFromDatePrecise(justBefore), -0.5);
    // The clock reading counts, whatever the kind.
    DateTime local(2012, 1, 2, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(MTime::ConstantTimeStampFromDate(local), 86400);
    EXPECT_EQ(MTime::TimeSinceEpoch(local), kOriginUnixSeconds + 86400);
}

TEST_F(MTimeTest, TextsAreParsedAsIsoDates) {
    EXPECT_EQ(MTime::TimeSinceEpoch("1970-01-02T00:00:00Z"), 86400);
    // A space may stand for the T, a text without a zone counts as UTC, and the 1.9 seconds are
    // cut to 1.
    EXPECT_EQ(MTime::TimeSinceEpoch("1970-01-02 00:00:01.9"), 86401);
    EXPECT_THROW(MTime::TimeSinceEpoch("yesterday"), FormatException);
    // The text is taken as UTC and moved to the zone's clock: 05:00 less the five hours of Eastern
    // winter time is 00:00, the origin. Pacific takes off eight hours and Central six.
    EXPECT_EQ(MTime::ParseForEasternTime("2012-01-01 05:00:00"), 0);
    EXPECT_EQ(MTime::ParseForTimeZone("2012-01-01T08:00:00Z", MTime::TimeZone_Pacific), 0);
    EXPECT_EQ(MTime::ParseForTimeZone("2012-01-02", MTime::TimeZone_UTC), 86400);
    EXPECT_EQ(MTime::ParseForTimeZoneSinceEpoch("2012-01-01T06:00:00", MTime::TimeZone_Central),
              kOriginUnixSeconds);
}

TEST_F(MTimeTest, WithinDaysLooksIntoTheFuture) {
    FakeTime().SetUnixSeconds(kOriginUnixSeconds + 1000);
    int64_t now = MTime::ConstantTimeStamp();
    struct Case {
        int64_t ts;
        bool within;
    };
    // Both ends of the window count: now and exactly 86400 seconds ahead are within one day, while
    // one second outside either end is not.
    const Case cases[] = {{now, true}, {now + 86400, true}, {now - 1, false}, {now + 86401, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(MTime::ConstantTimestampWithinDays(1, c.ts), c.within) << c.ts - now;
    }
}

TEST_F(MTimeTest, LocalTimeStampCountsFromTheFirstUse) {
    // An earlier test may already have fixed the starting point, so only the difference between
    // two readings can be relied on.
    int64_t before = MTime::LocalTimeStamp();
    FakeTime().Advance(10);
    EXPECT_EQ(MTime::LocalTimeStamp(), before + 10);
    EXPECT_DOUBLE_EQ(MTime::LocalTimeStampPrecise() - MTime::LocalTimeStampPrecise(), 0.0);
}

TEST_F(MTimeTest, CurrentTimeNeverGoesBack) {
    // Starts from a known low value: a larger one left in the static would make the calls below
    // have no effect.
    MTime::sCurrentTime = 0;
    // Takes Unix milliseconds and stores seconds since the origin, so 100 seconds and 500 ms
    // become 100.5.
    MTime::SetCurrentTime((kOriginUnixSeconds + 100) * 1000 + 500);
    EXPECT_DOUBLE_EQ(MTime::sCurrentTime, 100.5);
    // 50 is earlier than the stored 100.5, so the call is ignored.
    MTime::SetCurrentTime((kOriginUnixSeconds + 50) * 1000);
    EXPECT_DOUBLE_EQ(MTime::sCurrentTime, 100.5);
    MTime::SetCurrentTime((kOriginUnixSeconds + 101) * 1000);
    EXPECT_DOUBLE_EQ(MTime::sCurrentTime, 101.0);
}

TEST_F(MTimeTest, SaveTimeStampsRoundTrip) {
    // The four low bytes all differ, so the swapped stamp cannot equal the plain one.
    FakeTime().SetUnixSeconds(kOriginUnixSeconds + 0x01020304);
    int64_t saved = MTime::GenerateTimestampForSave();
    EXPECT_NE(saved, MTime::ConstantTimeStamp());
    EXPECT_EQ(MTime::ExtractTimestampFromSave(saved), MTime::ConstantTimeStamp());
    EXPECT_EQ(MTime::GenerateTimestampForSave(0x0102030405060708), 0x0807060504030201);
    // Reversing the eight bytes twice restores the value, negative numbers included, so the same
    // function can undo itself.
    EXPECT_EQ(MTime::GenerateTimestampForSave(MTime::GenerateTimestampForSave(-5)), -5);
}

}  // namespace
}  // namespace town::test
