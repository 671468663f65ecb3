/*
 * Turns clock readings, dates and parsed texts into second counts by subtracting an origin in
 * ticks and dividing by the ticks per second. The origin is 2012, 1970 or the first use of MTime,
 * which LocalOrigin records once. Public calls that take a time touch LocalOrigin first, so that
 * even a plain conversion starts the local count. Save stamps are constant stamps with their bytes
 * reversed.
 */
#include "foundation/mtools/MTime.h"

#include "platform/services/Clock.h"

namespace town {

namespace {

constexpr double kTicksPerSecond = static_cast<double>(DateTime::TicksPerSecond);

// Integer division cuts toward zero, so half a second before an origin gives 0, not -1.
int64_t WholeSeconds(int64_t ticks) { return ticks / DateTime::TicksPerSecond; }

// The fixed rearrangement of save time stamps: the bytes in reverse order.
int64_t Rearrange(int64_t value) {
    // Reversing twice restores the value, so the same function serves both writing and extracting.
    return static_cast<int64_t>(__builtin_bswap64(static_cast<uint64_t>(value)));
}

}  // namespace

DateTime MTime::UtcNow() {
    // Fixes the local origin before the clock is read, so the first LocalTimeStamp does not start
    // from an origin later than its own now.
    LocalOrigin();
    return DateTime(platform::Clock::UtcNowTicks(), DateTimeKind::Utc);
}

// sLocalOriginTimestamp: the UTC time of the first use of MTime.
const DateTime& MTime::LocalOrigin() {
    // A function-local static is initialised once, on the first call; later calls get the same
    // reading.
    static const DateTime sLocalOriginTimestamp(platform::Clock::UtcNowTicks(), DateTimeKind::Utc);
    return sLocalOriginTimestamp;
}

int64_t MTime::ConstantTimeStamp() {
    return WholeSeconds(UtcNow().Ticks() - sOriginTimeStamp.Ticks());
}

double MTime::ConstantTimeStampPrecise() {
    return static_cast<double>(UtcNow().Ticks() - sOriginTimeStamp.Ticks()) / kTicksPerSecond;
}

int64_t MTime::ConstantTimeStampFromTime(int year, int month, int day) {
    return ConstantTimeStampFromDate(DateTime(year, month, day, DateTimeKind::Utc));
}

double MTime::ConstantTimeStampFromTimePrecise(int year, int month, int day) {
    return ConstantTimeStampFromDatePrecise(DateTime(year, month, day, DateTimeKind::Utc));
}

int64_t MTime::ConstantTimeStampFromDate(const DateTime& dateTime) {
    LocalOrigin();
    return WholeSeconds(dateTime.Ticks() - sOriginTimeStamp.Ticks());
}

double MTime::ConstantTimeStampFromDatePrecise(const DateTime& dateTime) {
    LocalOrigin();
    return static_cast<double>(dateTime.Ticks() - sOriginTimeStamp.Ticks()) / kTicksPerSecond;
}

int64_t MTime::LocalTimeStamp() { return WholeSeconds(UtcNow().Ticks() - LocalOrigin().Ticks()); }

double MTime::LocalTimeStampPrecise() {
    return static_cast<double>(UtcNow().Ticks() - LocalOrigin().Ticks()) / kTicksPerSecond;
}

int64_t MTime::CurrentTimeSinceEpoch() { return TimeSinceEpoch(UtcNow()); }

int64_t MTime::TimeSinceEpoch(const DateTime& dateTime) {
    LocalOrigin();
    return WholeSeconds(dateTime.Ticks() - DateTime::UnixEpochTicks);
}

int64_t MTime::TimeSinceEpoch(std::string_view time) {
    return TimeSinceEpoch(DateTime::Parse(time));
}

DateTime MTime::ParseAsUtc(std::string_view text) {
    DateTime parsed = DateTime::Parse(text);
    if (parsed.Kind() == DateTimeKind::Utc) return parsed;
    // Rebuilding from the parts drops fractions: 12:30:15.7 without a UTC mark becomes 12:30:15
    // UTC.
    return DateTime(parsed.Year(), parsed.Month(), parsed.Day(), parsed.Hour(), parsed.Minute(),
                    parsed.Second(), DateTimeKind::Utc);
}

int64_t MTime::ParseForTimeZone(std::string_view parsetime, int32_t timezone) {
    return ConstantTimeStampFromDate(ParseAsUtc(parsetime)) + int64_t{timezone} * 3600;
}

int64_t MTime::ParseForTimeZoneSinceEpoch(std::string_view parsetime, int32_t timezone) {
    return TimeSinceEpoch(ParseAsUtc(parsetime)) + int64_t{timezone} * 3600;
}

int64_t MTime::ParseForEasternTime(std::string_view time) {
    return ParseForTimeZone(time, TimeZone_Eastern);
}

bool MTime::ConstantTimestampWithinDays(int32_t days, int64_t ts) {
    int64_t now = ConstantTimeStamp();
    // With days 1, a ts of now + 86400 passes, while now + 86401 and now - 1 fail.
    return ts - int64_t{days} * cSecondsInDay <= now && now <= ts;
}

void MTime::SetCurrentTime(int64_t cTime) {
    LocalOrigin();
    // Moves from 1970 milliseconds to seconds since 2012: 1325376001500 gives 1.5.
    double seconds =
        static_cast<double>(cTime) / 1000.0 -
        static_cast<double>(WholeSeconds(sOriginTimeStamp.Ticks() - DateTime::UnixEpochTicks));
    // An older time is ignored, as is one before 2012, since sCurrentTime starts at 0.
    if (seconds > sCurrentTime) sCurrentTime = seconds;
}

int64_t MTime::GenerateTimestampForSave() {
    // The addend goes in before the bytes are reversed; extraction must undo the two in the
    // opposite order.
    return Rearrange(ConstantTimeStamp() + int64_t{sTimeStampAdjust});
}

int64_t MTime::GenerateTimestampForSave(int64_t timestamp) { return Rearrange(timestamp); }

int64_t MTime::ExtractTimestampFromSave(int64_t timestamp) {
    return Rearrange(timestamp) - int64_t{sTimeStampAdjust};
}

}  // namespace town
