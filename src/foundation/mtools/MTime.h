// Constant time stamps in seconds from 2012-01-01 00:00:00 UTC, seconds since 1970 and the
// scrambled time stamps of saves, always on the device's real UTC clock.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/DateTime.h"

namespace town {

class MTime {
  public:
    static constexpr uint32_t cSecondsInDay = 86400;
    static constexpr uint32_t cSecondsInHour = 3600;
    static constexpr int32_t TimeZone_UTC = 0;
    static constexpr int32_t TimeZone_Eastern = -5;
    static constexpr int32_t TimeZone_Central = -6;
    static constexpr int32_t TimeZone_Mountain = -7;
    static constexpr int32_t TimeZone_Pacific = -8;

    // The origin of constant time stamps: 2012-01-01 00:00:00 UTC.
    static constexpr DateTime sOriginTimeStamp{
        DateTime::UnixEpochTicks + 1'325'376'000 * DateTime::TicksPerSecond, DateTimeKind::Utc};
    // The addend of save time stamps.
    static constexpr uint32_t sTimeStampAdjust = 0x13579BDF;
    // The latest current time given to SetCurrentTime, in seconds since the origin.
    static inline double sCurrentTime = 0;

    // Seconds from the origin to now.
    static int64_t ConstantTimeStamp();
    static double ConstantTimeStampPrecise();
    // Seconds from the origin to 00:00:00 UTC of the date; an invalid date is an
    // ArgumentException.
    static int64_t ConstantTimeStampFromTime(int year, int month, int day);
    static double ConstantTimeStampFromTimePrecise(int year, int month, int day);
    // Seconds from the origin to the date-time's clock reading, read as UTC whatever its kind.
    static int64_t ConstantTimeStampFromDate(const DateTime& dateTime);
    static double ConstantTimeStampFromDatePrecise(const DateTime& dateTime);
    // Seconds from the first use of MTime to now.
    static int64_t LocalTimeStamp();
    static double LocalTimeStampPrecise();
    static int64_t CurrentTimeSinceEpoch();
    // Seconds from 1970-01-01 00:00:00 to the date-time's clock reading, whatever its kind.
    static int64_t TimeSinceEpoch(const DateTime& dateTime);
    // The text parsed as an ISO 8601 date and time (FormatException otherwise), then as above.
    static int64_t TimeSinceEpoch(std::string_view time);
    // The parsed text read as a time of day in the zone timezone hours from UTC; a text not
    // marked UTC is taken by its clock reading, whole seconds.
    static int64_t ParseForTimeZone(std::string_view parsetime, int32_t timezone);
    static int64_t ParseForTimeZoneSinceEpoch(std::string_view parsetime, int32_t timezone);
    static int64_t ParseForEasternTime(std::string_view time);
    // True when ts lies at most days days in the future, or is now.
    static bool ConstantTimestampWithinDays(int32_t days, int64_t ts);
    // cTime: milliseconds since 1970-01-01 00:00:00 UTC; sCurrentTime only ever grows.
    static void SetCurrentTime(int64_t cTime);
    static void LoadCurrentTime() {}

    static int64_t GenerateTimestampForSave();
    static int64_t GenerateTimestampForSave(int64_t timestamp);
    static int64_t ExtractTimestampFromSave(int64_t timestamp);

  private:
    static DateTime UtcNow();
    static const DateTime& LocalOrigin();
    static DateTime ParseAsUtc(std::string_view text);
};

}  // namespace town
