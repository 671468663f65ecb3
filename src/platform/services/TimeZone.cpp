#include "platform/services/TimeZone.h"

#include <ctime>
#include <utility>

namespace town::platform {

namespace {

TimeZone::Source& Installed() {
    static TimeZone::Source source;
    return source;
}

}  // namespace

int64_t TimeZone::OffsetAt(int64_t localSeconds) {
    if (const Source& source = Installed()) return source(localSeconds);
    // The offset in force at that instant is near enough for a local wall-clock time.
    const std::time_t at = static_cast<std::time_t>(localSeconds);
    std::tm local{};
    if (!localtime_r(&at, &local)) return 0;
    return local.tm_gmtoff;
}

void TimeZone::SetSource(Source source) { Installed() = std::move(source); }

}  // namespace town::platform
