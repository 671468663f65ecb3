/*
 * Builds starting, stopping and interval changes on top of a scheduler. Each restart goes through
 * Arm, which disarms first, and the settings live in a shared core under its mutex. That mutex is
 * released before Cancel or the handler is called, since either may lead back to code that locks
 * it.
 */
#include "platform/services/Timer.h"

#include <cmath>
#include <mutex>

namespace town::platform {

// Shared with the armed callback, so that a late firing never touches a destroyed timer.
struct Timer::Core {
    mutable std::mutex mutex;
    std::function<void()> handler;
    double intervalMs = 100.0;
    bool autoReset = true;
    bool enabled = false;
    uint64_t armedId = 0;  // 0 when not armed
};

Timer::Timer(double intervalMs, std::shared_ptr<TimerScheduler> scheduler)
    : scheduler_(scheduler ? std::move(scheduler) : TimerScheduler::Current()),
      core_(std::make_shared<Core>()) {
    // A refused value leaves the core's default of 100 ms in force.
    SetInterval(intervalMs);
}

Timer::~Timer() { Disarm(); }

void Timer::SetElapsed(std::function<void()> handler) {
    std::lock_guard lock(core_->mutex);
    core_->handler = std::move(handler);
}

double Timer::Interval() const {
    std::lock_guard lock(core_->mutex);
    return core_->intervalMs;
}

bool Timer::SetInterval(double ms) {
    // The negated test also refuses NaN, which compares false with everything; isfinite drops
    // infinity.
    if (!(ms > 0) || !std::isfinite(ms)) return false;
    bool running;
    {
        std::lock_guard lock(core_->mutex);
        core_->intervalMs = ms;
        running = core_->enabled;
    }
    // Called after the lock is released, as Arm locks the same non-recursive mutex.
    if (running) Arm();
    return true;
}

bool Timer::AutoReset() const {
    std::lock_guard lock(core_->mutex);
    return core_->autoReset;
}

void Timer::SetAutoReset(bool autoReset) {
    bool running;
    {
        std::lock_guard lock(core_->mutex);
        // Setting the same value again must not restart a running wait.
        if (core_->autoReset == autoReset) return;
        core_->autoReset = autoReset;
        running = core_->enabled;
    }
    if (running) Arm();
}

bool Timer::Enabled() const {
    std::lock_guard lock(core_->mutex);
    return core_->enabled;
}

void Timer::SetEnabled(bool enabled) {
    if (enabled) {
        Arm();
    } else {
        Disarm();
    }
}

void Timer::Arm() {
    Disarm();
    std::lock_guard lock(core_->mutex);
    core_->enabled = true;
    // A weak pointer, so a callback still held by the scheduler does not keep the core alive.
    std::weak_ptr<Core> weak = core_;
    // The id is known only after arming; the callback checks it under the lock, which this
    // function holds until the id is stored.
    auto id = std::make_shared<uint64_t>(0);
    core_->armedId = scheduler_->Arm(core_->intervalMs, core_->autoReset, [weak, id] {
        auto core = weak.lock();
        if (!core) return;
        std::function<void()> handler;
        {
            std::lock_guard lock(core->mutex);
            // Drops a late firing of an earlier arming: if the timer went from id 4 to id 5, the
            // callback of 4 finds 5 armed and returns.
            if (core->armedId != *id || !core->enabled) return;
            if (!core->autoReset) {
                // Cleared before the handler runs, so Enabled already reads false inside a
                // one-shot's handler.
                core->enabled = false;
                core->armedId = 0;
            }
            // Copied to run unlocked; a SetElapsed made meanwhile counts from the next firing.
            handler = core->handler;
        }
        if (handler) handler();
    });
    *id = core_->armedId;
}

void Timer::Disarm() {
    uint64_t id;
    {
        std::lock_guard lock(core_->mutex);
        id = core_->armedId;
        core_->armedId = 0;
        core_->enabled = false;
    }
    // Cancel may wait for a running callback, and that callback takes the core's mutex, so calling
    // it under the lock could deadlock.
    if (id != 0) scheduler_->Cancel(id);
}

}  // namespace town::platform
