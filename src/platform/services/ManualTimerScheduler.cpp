/*
 * Holds armed timers in a map by id and fires them from Advance, which repeatedly picks the
 * earliest due one. The mutex guards the clock and the map but is released around each callback,
 * so callbacks may arm and cancel timers.
 */
#include "platform/services/ManualTimerScheduler.h"

#include <algorithm>

namespace town::platform {

uint64_t ManualTimerScheduler::Arm(double intervalMs, bool repeating, Callback callback) {
    std::lock_guard lock(mutex_);
    uint64_t id = nextId_++;
    // A repeating timer of no length would fire forever within one Advance.
    double interval = repeating ? std::max(intervalMs, 1e-3) : std::max(intervalMs, 0.0);
    armed_[id] = Armed{nowMs_ + interval, interval, repeating, std::move(callback)};
    return id;
}

void ManualTimerScheduler::Cancel(uint64_t id) {
    std::lock_guard lock(mutex_);
    armed_.erase(id);
}

void ManualTimerScheduler::Advance(double ms) {
    std::unique_lock lock(mutex_);
    const double target = nowMs_ + std::max(ms, 0.0);
    // Searches afresh after each callback, since it may have changed the map. A timer armed
    // meanwhile that falls due by target still fires in this Advance.
    while (true) {
        auto next = armed_.end();
        for (auto it = armed_.begin(); it != armed_.end(); ++it) {
            // The strict comparison leaves ties to the timer met first, which is the one armed
            // first as the map is ordered by rising id.
            if (it->second.dueMs <= target &&
                (next == armed_.end() || it->second.dueMs < next->second.dueMs)) {
                next = it;
            }
        }
        if (next == armed_.end()) break;
        nowMs_ = next->second.dueMs;
        // A copy, because the entry may be erased just below or by the callback's own Cancel while
        // it runs.
        Callback callback = next->second.callback;
        if (next->second.repeating) {
            // Counted from the due time, not from target: a 10 ms timer armed at 0 fires at 10 and
            // 20 in Advance(25) and is next due at 30.
            next->second.dueMs += next->second.intervalMs;
        } else {
            armed_.erase(next);
        }
        lock.unlock();
        if (callback) callback();
        lock.lock();
    }
    nowMs_ = target;
}

double ManualTimerScheduler::NowMs() const {
    std::lock_guard lock(mutex_);
    return nowMs_;
}

size_t ManualTimerScheduler::ArmedCount() const {
    std::lock_guard lock(mutex_);
    return armed_.size();
}

}  // namespace town::platform
