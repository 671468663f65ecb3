// A calendar date and time of day in 100-ns ticks since 0001-01-01 00:00:00, marked as UTC,
// local or unspecified, with ISO 8601 date texts.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace town {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
  public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
    // 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 719'162 * TicksPerDay;

    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    // Ticks outside 0 to MaxTicks are an ArgumentException.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {
        if (ticks < 0 || ticks > MaxTicks) ThrowTicksOutOfRange(ticks);
    }
    // A date or time part out of its range (year 1 to 9999, a day the month has, hour 0 to 23,
    // minute and second 0 to 59, millisecond 0 to 999) is an ArgumentException.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The same clock reading marked with another kind.
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    // ISO 8601: "YYYY-MM-DD", optionally followed by 'T' or a space and "hh:mm", ":ss" and a
    // fraction of a second (digits past the seventh are dropped), then optionally "Z", which
    // marks the result UTC; without it the result is unspecified. Surrounding spaces are
    // allowed. Anything else is a FormatException.
    static DateTime Parse(std::string_view text);
    static bool TryParse(std::string_view text, DateTime& result);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / (3600 * TicksPerSecond) % 24); }
    int Minute() const { return static_cast<int>(ticks_ / (60 * TicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    // "YYYY-MM-DDThh:mm:ss.fffffff", with "Z" when marked UTC; Parse reads it back.
    std::string ToString() const;

    // Clock readings compare by their ticks alone, as the kind is only a mark.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

  private:
    [[noreturn]] static void ThrowTicksOutOfRange(int64_t ticks);
    void Civil(int& year, int& month, int& day) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace town
