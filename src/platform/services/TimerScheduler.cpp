/*
 * Keeps the process-wide scheduler behind a mutex and hands out shared ownership, so a timer that
 * took the earlier one keeps it alive after a swap.
 */
#include "platform/services/TimerScheduler.h"

#include <mutex>

#include "platform/services/ThreadTimerScheduler.h"

namespace town::platform {

namespace {

std::mutex& CurrentMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<TimerScheduler>& CurrentScheduler() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialized.
    static std::shared_ptr<TimerScheduler> scheduler = std::make_shared<ThreadTimerScheduler>();
    return scheduler;
}

}  // namespace

std::shared_ptr<TimerScheduler> TimerScheduler::Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentScheduler();
}

void TimerScheduler::SetCurrent(std::shared_ptr<TimerScheduler> scheduler) {
    std::lock_guard lock(CurrentMutex());
    CurrentScheduler() =
        scheduler ? std::move(scheduler) : std::make_shared<ThreadTimerScheduler>();
}

}  // namespace town::platform
