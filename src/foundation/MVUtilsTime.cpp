// Epoch seconds, the accelerated debug clock, duration texts and the date header.
#include <cmath>
#include <mutex>
#include <optional>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "platform/http/HttpHeaders.h"
#include "platform/services/Clock.h"
#include "services/sync/KXSettings.h"

namespace town {

std::atomic<bool> MVUtils::isFastForwarding{false};
std::atomic<uint64_t> MVUtils::FastForwardOffset{0};
std::atomic<uint64_t> MVUtils::AddTimeOffset{0};
std::atomic<uint64_t> MVUtils::DebugTimeOffset{0};

namespace {

// The debug clock's seed and speed; EpochTime() may be read from worker threads.
struct DebugClock {
    std::mutex mutex;
    DateTime seedUtcNow = MVUtils::EPOCH;
    float timeMultiplier = 50.0f;
};

DebugClock& DebugClockState() {
    static DebugClock clock;
    return clock;
}

struct AppStart {
    std::mutex mutex;
    std::optional<uint64_t> time;
};

AppStart& Start() {
    static AppStart start;
    return start;
}

DateTime RealUtcNow() { return DateTime(platform::Clock::UtcNowTicks(), DateTimeKind::Utc); }

// Epoch seconds of dt with the offsets, leaving the start time alone.
uint64_t EpochSeconds(const DateTime& dt) {
    int64_t ticks = dt.Ticks() - MVUtils::EPOCH.Ticks();
    // A moment before the origin would wrap to a huge unsigned count: it counts as the origin.
    uint64_t seconds = ticks > 0 ? static_cast<uint64_t>(ticks / DateTime::TicksPerSecond) : 0;
    if (!KXSettings::CirrantProduction())
        seconds += MVUtils::FastForwardOffset.load() + MVUtils::AddTimeOffset.load();
    return seconds;
}

uint64_t NowSeconds() {
    return EpochSeconds(MVUtils::isFastForwarding ? MVUtils::UtcNow() : RealUtcNow());
}

// Takes the start time once, on first use of the time members.
uint64_t LatchAppStartTime() {
    AppStart& start = Start();
    std::lock_guard lock(start.mutex);
    if (!start.time) start.time = NowSeconds();
    return *start.time;
}

// n in decimal, zero-padded to width digits.
std::string Padded(int n, size_t width) {
    std::string text = std::to_string(n);
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

}  // namespace

uint64_t MVUtils::EpochTime() {
    LatchAppStartTime();
    return NowSeconds();
}

uint64_t MVUtils::EpochTime(const DateTime& dt) { return EpochSeconds(dt); }

DateTime MVUtils::UtcNow() {
    DateTime now = RealUtcNow();
    DebugClock& clock = DebugClockState();
    std::lock_guard lock(clock.mutex);
    if (clock.seedUtcNow == EPOCH) clock.seedUtcNow = now;
    int64_t elapsed = now.Ticks() - clock.seedUtcNow.Ticks();
    // The debug clock runs in 32-bit float on purpose: its drift is part of its behaviour.
    float product = static_cast<float>(elapsed) * clock.timeMultiplier;
    // A huge or non-finite multiplier saturates at the ends of the calendar (no advance for
    // NaN) instead of an undefined conversion.
    const double seed = static_cast<double>(clock.seedUtcNow.Ticks());
    if (std::isnan(product)) return clock.seedUtcNow;
    if (static_cast<double>(product) >= static_cast<double>(DateTime::MaxTicks) - seed)
        return DateTime(DateTime::MaxTicks, DateTimeKind::Utc);
    if (static_cast<double>(product) <= -seed) return DateTime(0, DateTimeKind::Utc);
    int64_t ticks = static_cast<int64_t>(product);
    return DateTime(clock.seedUtcNow.Ticks() + ticks, DateTimeKind::Utc);
}

void MVUtils::SetUtcNow(const DateTime& value) {
    DebugClock& clock = DebugClockState();
    std::lock_guard lock(clock.mutex);
    clock.seedUtcNow = value;
}

float MVUtils::TimeMultiplier() {
    DebugClock& clock = DebugClockState();
    std::lock_guard lock(clock.mutex);
    return clock.timeMultiplier;
}

void MVUtils::SetTimeMultiplier(float value) {
    DebugClock& clock = DebugClockState();
    std::lock_guard lock(clock.mutex);
    clock.timeMultiplier = value;
}

DateTime MVUtils::EpochToDateTime(uint64_t seconds) {
    constexpr uint64_t kMaxSeconds = static_cast<uint64_t>(
        (DateTime::MaxTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond);
    if (seconds > kMaxSeconds)
        throw ArgumentException("Epoch seconds out of range: " + std::to_string(seconds));
    return DateTime(EPOCH.Ticks() + static_cast<int64_t>(seconds) * DateTime::TicksPerSecond,
                    DateTimeKind::Utc);
}

std::string MVUtils::DurationToString(uint64_t duration) {
    return DurationToString(duration, true);
}

std::string MVUtils::DurationToString(uint64_t duration, bool max0) {
    // Raising an unsigned duration to at least 0 never changes it.
    (void)max0;
    const uint64_t m = duration / 60;
    if (duration < 60) return std::to_string(duration) + "s";
    if (duration < 3600) {
        uint64_t s = duration - 60 * m;
        return s == 0 ? std::to_string(m) + "m"
                      : std::to_string(m) + "m " + std::to_string(s) + "s";
    }
    const uint64_t h = duration / 3600;
    if (duration < 86400) {
        return m % 60 == 0 ? std::to_string(h) + "h"
                           : std::to_string(h) + "h " + std::to_string(m % 60) + "m";
    }
    const uint64_t d = duration / 86400;
    return h % 24 == 0 ? std::to_string(d) + "d"
                       : std::to_string(d) + "d " + std::to_string(h % 24) + "h";
}

void MVUtils::SetDefaultHeaders(platform::HttpHeaders& wc) {
    static constexpr const char* kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    DateTime now = RealUtcNow();
    // 0001-01-01 was a Monday.
    const char* day = kDays[now.Ticks() / DateTime::TicksPerDay % 7];
    std::string text = std::string(day) + ", " + Padded(now.Day(), 2) + " " +
                       kMonths[now.Month() - 1] + " " + Padded(now.Year(), 4) + " " +
                       Padded(now.Hour(), 2) + ":" + Padded(now.Minute(), 2) + ":" +
                       Padded(now.Second(), 2) + " GMT";
    wc.Add("KX-Date", text);
}

uint64_t MVUtils::APP_START_TIME() { return LatchAppStartTime(); }

void MVUtils::ResetAppStartTime() {
    AppStart& start = Start();
    std::lock_guard lock(start.mutex);
    start.time.reset();
}

}  // namespace town
