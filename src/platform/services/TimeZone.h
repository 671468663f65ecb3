// The device's local time zone: the offset that turns a local date and time into UTC.
#pragma once

#include <cstdint>
#include <functional>

namespace town::platform {

class TimeZone {
  public:
    // Seconds east of UTC in force at a local time given as seconds since 1970 read as if UTC.
    using Source = std::function<int64_t(int64_t localSeconds)>;

    static int64_t OffsetAt(int64_t localSeconds);
    // The UTC seconds of a local date and time (given as seconds read as if UTC).
    static int64_t LocalToUtc(int64_t localSeconds) {
        return localSeconds - OffsetAt(localSeconds);
    }
    // Null restores the system's zone.
    static void SetSource(Source source);
};

}  // namespace town::platform
