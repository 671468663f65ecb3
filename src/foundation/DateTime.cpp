/*
 * Converts between calendar dates, tick counts since 0001-01-01 and ISO 8601 text. The calendar
 * constructors go through TicksOf, which checks the fields and counts days with DaysFromCivil;
 * Civil undoes that count for Year, Month, Day and ToString. Parse and TryParse share ParseIso,
 * which reports bad text as nullopt, and differ only in how they pass the failure on.
 */
#include "foundation/DateTime.h"

#include <cstdio>
#include <optional>

#include "foundation/Exception.h"

namespace town {

namespace {

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be 1 to 12, as it indexes the table. TicksOf tests it first and relies on
// the short circuit of its condition.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to the date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end, where it shifts no other month.
    y -= m <= 2;
    int64_t era = y / 400;
    int64_t yoe = y - era * 400;
    // Day of the March-based year: April has index 1, and (153 + 2) / 5 = 31 is the length of
    // March. For 0001-01-01 the index is 10, giving 306, which the final subtraction brings to day
    // 0.
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // era * 146097 + doe counts from 0000-03-01; 0001-01-01 lies 306 days later.
    return era * 146097 + doe - 306;
}

int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int ms) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || ms < 0 || ms > 999) {
        throw ArgumentException("The year, month, day, hour, minute, second or millisecond " +
                                std::string("is outside the range of a date and time."));
    }
    int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return seconds * DateTime::TicksPerSecond + ms * DateTime::TicksPerMillisecond;
}

// A cursor over a date text.
struct Scanner {
    std::string_view text;
    size_t at = 0;

    bool Done() const { return at == text.size(); }
    // Moves on only when the character matches, so optional parts can be tried one after another.
    bool Take(char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool IsDigit() const { return at < text.size() && text[at] >= '0' && text[at] <= '9'; }
    // Exactly count digits.
    std::optional<int> Number(int count) {
        // Digits read before a failure stay consumed; ParseIso gives up on the whole text in that
        // case.
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!IsDigit()) return std::nullopt;
            value = value * 10 + (text[at++] - '0');
        }
        return value;
    }
};

// Accepts a date alone or a date with at least hours and minutes; seconds, their fraction and a
// closing "Z" are optional. Spaces around the text are ignored.
std::optional<DateTime> ParseIso(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    Scanner s{text};
    auto year = s.Number(4);
    if (!year || !s.Take('-')) return std::nullopt;
    auto month = s.Number(2);
    if (!month || !s.Take('-')) return std::nullopt;
    auto day = s.Number(2);
    if (!day) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (!s.Done()) {
        if (!s.Take('T') && !s.Take(' ')) return std::nullopt;
        auto h = s.Number(2);
        if (!h || !s.Take(':')) return std::nullopt;
        auto m = s.Number(2);
        if (!m) return std::nullopt;
        hour = *h, minute = *m;
        if (s.Take(':')) {
            auto sec = s.Number(2);
            if (!sec) return std::nullopt;
            second = *sec;
            if (s.Take('.')) {
                if (!s.IsDigit()) return std::nullopt;
                int64_t scale = DateTime::TicksPerSecond;
                while (s.IsDigit()) {
                    // Each digit is worth a tenth of the one before: ".25" adds 2 tenths and 5
                    // hundredths of a second. Once scale has reached 0, further digits are read
                    // but add nothing.
                    scale /= 10;
                    fraction += (s.text[s.at++] - '0') * scale;
                }
            }
        }
        if (s.Take('Z')) kind = DateTimeKind::Utc;
        // Whatever is left over fails the parse, including a numeric offset such as "+02:00".
        if (!s.Done()) return std::nullopt;
    }
    try {
        return DateTime(TicksOf(*year, *month, *day, hour, minute, second, 0) + fraction, kind);
    } catch (const ArgumentException&) {
        // Well-formed text can still name no real date, such as 2023-02-30; TicksOf throws for it
        // and the result is the same as for malformed text.
        return std::nullopt;
    }
}

}  // namespace

void DateTime::ThrowTicksOutOfRange(int64_t ticks) {
    throw ArgumentException("Ticks " + std::to_string(ticks) +
                            " are outside the range of a date and time.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(TicksOf(year, month, day, hour, minute, second, millisecond)), kind_(kind) {}

// Changes only the label; the ticks stay as they are and no time zone conversion takes place.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    value.kind_ = kind;
    return value;
}

DateTime DateTime::Parse(std::string_view text) {
    auto parsed = ParseIso(text);
    if (!parsed) {
        throw FormatException("The text \"" + std::string(text) +
                              "\" is not a date and time in ISO 8601 form.");
    }
    return *parsed;
}

// On failure result keeps the value it had.
bool DateTime::TryParse(std::string_view text, DateTime& result) {
    auto parsed = ParseIso(text);
    if (!parsed) return false;
    result = *parsed;
    return true;
}

void DateTime::Civil(int& year, int& month, int& day) const {
    // Inverse of DaysFromCivil (days counted from 0000-03-01).
    int64_t z = ticks_ / TicksPerDay + 306;
    int64_t era = z / 146097;
    int64_t doe = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year within the 400-year era. The
    // last day shows why each term is needed: (146096 - 100 + 4 - 1) / 365 is 399, not 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index with March as 0. Day 306 gives 1532 / 153 = 10, which the lines below turn into
    // January, day 1, with the year raised by one to undo the March start.
    int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    char text[40];
    // The fraction is written in ticks with seven digits, zeros included, so texts have a fixed
    // width and ParseIso reads them back. The longest, with "Z", has 28 characters and fits the
    // buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%s", y, m, d, Hour(),
                  Minute(), Second(), static_cast<long long>(ticks_ % TicksPerSecond),
                  kind_ == DateTimeKind::Utc ? "Z" : "");
    return text;
}

}  // namespace town
