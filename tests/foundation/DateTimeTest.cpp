/*
 * Pins DateTime's calendar parts, its tick count, the ISO texts it accepts and its own text form.
 * Ticks are 100-nanosecond steps from the start of year 1, and parts, parsing and printing all
 * have to agree with them. Equality compares the moment and ignores the kind, so the kind is
 * checked separately wherever it matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/DateTime.h"
#include "foundation/Exception.h"

namespace town {
namespace {

// Covers both ends of the range and leap days. MaxTicks must still fall in the last millisecond of
// year 9999; ticks finer than a millisecond do not show in the parts.
TEST(DateTimeTest, PartsAndTicksAgree) {
    struct Case {
        DateTime date;
        int year, month, day, hour, minute, second, ms;
    };
    const Case cases[] = {
        {DateTime(1, 1, 1), 1, 1, 1, 0, 0, 0, 0},
        {DateTime(1970, 1, 1), 1970, 1, 1, 0, 0, 0, 0},
        {DateTime(2000, 2, 29, 23, 59, 58, 999), 2000, 2, 29, 23, 59, 58, 999},
        {DateTime(2012, 12, 31, 12, 0, 0), 2012, 12, 31, 12, 0, 0, 0},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), 9999, 12, 31, 23, 59, 59, 999},
        {DateTime(DateTime::MaxTicks), 9999, 12, 31, 23, 59, 59, 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.ToString());
        EXPECT_EQ(c.date.Year(), c.year);
        EXPECT_EQ(c.date.Month(), c.month);
        EXPECT_EQ(c.date.Day(), c.day);
        EXPECT_EQ(c.date.Hour(), c.hour);
        EXPECT_EQ(c.date.Minute(), c.minute);
        EXPECT_EQ(c.date.Second(), c.second);
        EXPECT_EQ(c.date.Millisecond(), c.ms);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // 719,162 days lie between the start of year 1 and 1970, and 719,162 times 864,000,000,000
    // ticks a day gives this number.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
}

TEST(DateTimeTest, PartsOutOfRangeAreRefused) {
    EXPECT_THROW(DateTime(2001, 2, 29), ArgumentException);
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000, used above, is one.
    EXPECT_THROW(DateTime(1900, 2, 29), ArgumentException);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentException);
    EXPECT_THROW(DateTime(2012, 13, 1), ArgumentException);
    EXPECT_THROW(DateTime(2012, 1, 1, 24, 0, 0), ArgumentException);
    // A single argument is a tick count, not a year, so this is one tick before the start of the
    // range.
    EXPECT_THROW(DateTime(-1), ArgumentException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentException);
}

TEST(DateTimeTest, ParsesIsoTexts) {
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // Surrounding spaces are ignored, seconds may be left out, and a trailing Z makes the kind
    // Utc. A fraction counts from the left, so .25 is 250 ms. Digits past the seventh are cut, not
    // rounded: .123456789 gives 1,234,567 ticks, where rounding would give 1,234,568.
    const Case cases[] = {
        {"2012-01-01", DateTime(2012, 1, 1), DateTimeKind::Unspecified},
        {"2012-01-01T05:06:07", DateTime(2012, 1, 1, 5, 6, 7), DateTimeKind::Unspecified},
        {"2012-01-01 05:06:07", DateTime(2012, 1, 1, 5, 6, 7), DateTimeKind::Unspecified},
        {"2012-01-01T05:06", DateTime(2012, 1, 1, 5, 6, 0), DateTimeKind::Unspecified},
        {"2012-01-01T05:06:07Z", DateTime(2012, 1, 1, 5, 6, 7), DateTimeKind::Utc},
        {" 2012-01-01T05:06:07.25Z ", DateTime(2012, 1, 1, 5, 6, 7, 250), DateTimeKind::Utc},
        {"2012-01-01T00:00:00.123456789", DateTime(DateTime(2012, 1, 1).Ticks() + 1'234'567),
         DateTimeKind::Unspecified},
    };
    for (const auto& c : cases) {
        DateTime parsed = DateTime::Parse(c.text);
        EXPECT_EQ(parsed, c.expected) << c.text << " gave " << parsed.ToString();
        EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
    }
}

// Fields need their full width, a separator needs something after it, and Z needs a time before
// it. Numeric offsets such as +01:00 are refused, not converted.
TEST(DateTimeTest, RefusesOtherTexts) {
    for (const char* text : {"", "2012", "2012-1-01", "2012-01-01T", "2012-01-01T5:00",
                             "2012-01-01T05:00:00.", "2012-01-01T05:00:00+01:00", "2012-02-30",
                             "2012-01-01T24:00:00", "2012-01-01Z", "2012-01-01T05:00:00Zx"}) {
        EXPECT_THROW(DateTime::Parse(text), FormatException) << text;
        // A failed TryParse leaves the caller's date as it was, unlike Json::TryParse, which sets
        // its output to null.
        DateTime untouched(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(text, untouched)) << text;
        EXPECT_EQ(untouched, DateTime(2000, 1, 1)) << text;
    }
}

TEST(DateTimeTest, ToStringReadsBack) {
    // The date one tick past midnight reads back equal only if all seven fraction digits are
    // written.
    for (DateTime d : {DateTime(2012, 3, 4, 5, 6, 7, 89, DateTimeKind::Utc),
                       DateTime(DateTime(1999, 12, 31).Ticks() + 1),
                       DateTime::SpecifyKind(DateTime(2020, 1, 1), DateTimeKind::Local)}) {
        DateTime back = DateTime::Parse(d.ToString());
        EXPECT_EQ(back, d) << d.ToString();
        // Compares just whether the kind is Utc, because the text has no mark for Local, and a
        // Local date does not read back as Local.
        EXPECT_EQ(back.Kind() == DateTimeKind::Utc, d.Kind() == DateTimeKind::Utc);
    }
    // 89 ms is 890,000 ticks, padded on the left to seven digits as 0890000.
    EXPECT_EQ(DateTime(2012, 3, 4, 5, 6, 7, 89, DateTimeKind::Utc).ToString(),
              "2012-03-04T05:06:07.0890000Z");
}

}  // namespace
}  // namespace town
