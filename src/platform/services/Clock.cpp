#include "platform/services/Clock.h"

#include <chrono>
#include <mutex>

namespace town::platform {

namespace {

const std::chrono::steady_clock::time_point kStartup = std::chrono::steady_clock::now();

class SystemSource final : public Clock::Source {
  public:
    int64_t UtcNowTicks() const override {
        auto since = std::chrono::system_clock::now().time_since_epoch();
        auto ticks =
            std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
                since);
        return Clock::kUnixEpochTicks + ticks.count();
    }
    double RealtimeSinceStartup() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStartup).count();
    }
};

std::mutex& SourceMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<Clock::Source>& CurrentSource() {
    static std::shared_ptr<Clock::Source> source = std::make_shared<SystemSource>();
    return source;
}

}  // namespace

int64_t Clock::UtcNowTicks() { return GetSource()->UtcNowTicks(); }

double Clock::RealtimeSinceStartup() { return GetSource()->RealtimeSinceStartup(); }

int64_t Clock::UnixSeconds() {
    int64_t ticks = UtcNowTicks() - kUnixEpochTicks;
    // Floor division, so instants before 1970 round down like whole seconds do.
    int64_t seconds = ticks / kTicksPerSecond;
    if (ticks % kTicksPerSecond < 0) --seconds;
    return seconds;
}

void Clock::SetSource(std::shared_ptr<Source> source) {
    std::lock_guard lock(SourceMutex());
    CurrentSource() = source ? std::move(source) : std::make_shared<SystemSource>();
}

std::shared_ptr<Clock::Source> Clock::GetSource() {
    std::lock_guard lock(SourceMutex());
    return CurrentSource();
}

}  // namespace town::platform
