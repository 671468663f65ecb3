// Where timers wait and fire: worker threads by default, or a manual clock that tests advance.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace town::platform {

class TimerScheduler {
  public:
    using Callback = std::function<void()>;

    virtual ~TimerScheduler() = default;

    // Runs callback after intervalMs, and every intervalMs after that when repeating, until
    // cancelled. Returns the id to cancel it with (never 0).
    virtual uint64_t Arm(double intervalMs, bool repeating, Callback callback) = 0;
    // After it returns the callback does not start again and is not running, except when Cancel
    // is called from inside that callback. Unknown ids are ignored.
    virtual void Cancel(uint64_t id) = 0;

    // The scheduler new timers use; null restores the worker-thread scheduler.
    static std::shared_ptr<TimerScheduler> Current();
    static void SetCurrent(std::shared_ptr<TimerScheduler> scheduler);
};

}  // namespace town::platform
