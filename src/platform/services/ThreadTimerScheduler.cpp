/*
 * Gives each armed timer a thread that sleeps on a condition variable until its due time or a
 * cancel. Whoever takes an entry out of the shared map, Cancel or a one-shot thread that has
 * fired, also joins or detaches its thread. Callbacks run with neither mutex held, so they may arm
 * or cancel timers.
 */
#include "platform/services/ThreadTimerScheduler.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace town::platform {

struct ThreadTimerScheduler::Entry {
    std::mutex mutex;
    std::condition_variable wake;
    bool cancelled = false;
    std::thread thread;
};

struct ThreadTimerScheduler::State {
    std::mutex mutex;
    uint64_t nextId = 1;
    std::map<uint64_t, std::shared_ptr<Entry>> entries;
};

ThreadTimerScheduler::ThreadTimerScheduler() : state_(std::make_shared<State>()) {}

ThreadTimerScheduler::~ThreadTimerScheduler() {
    // The ids are copied first because Cancel locks the same mutex and erases from the map being
    // walked.
    std::vector<uint64_t> ids;
    {
        std::lock_guard lock(state_->mutex);
        for (const auto& [id, entry] : state_->entries) ids.push_back(id);
    }
    for (uint64_t id : ids) Cancel(id);
}

uint64_t ThreadTimerScheduler::Arm(double intervalMs, bool repeating, Callback callback) {
    auto entry = std::make_shared<Entry>();
    // Held until the thread member is assigned, so a worker that fires at once cannot reach its
    // detach step before there is a thread to detach.
    std::lock_guard lock(state_->mutex);
    const uint64_t id = state_->nextId++;
    state_->entries[id] = entry;
    entry->thread = std::thread(
        [state = state_, entry, id, intervalMs, repeating, callback = std::move(callback)] {
            using Clock = std::chrono::steady_clock;
            const auto interval = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double, std::milli>(intervalMs));
            auto due = Clock::now() + interval;
            std::unique_lock lock(entry->mutex);
            while (true) {
                // True means cancelled, false that the due time came. The predicate also covers
                // spurious wake-ups and a cancel set before the wait began.
                if (entry->wake.wait_until(lock, due, [&] { return entry->cancelled; })) return;
                // Cancel needs this mutex to set the flag; holding it here would deadlock a
                // callback that cancels its own timer.
                lock.unlock();
                if (callback) callback();
                lock.lock();
                if (entry->cancelled) return;
                if (!repeating) break;
                // Counted from the last due time, so the callback's own run time adds no drift:
                // with a 100 ms interval and a 30 ms callback it still fires at 100, 200 and 300.
                due += interval;
                // A callback that overran its period does not fire a burst to catch up.
                if (due < Clock::now()) due = Clock::now() + interval;
            }
            lock.unlock();
            // A one-shot timer that fired takes itself off the list and lets its thread go, unless
            // a Cancel already took it (and is joining this thread).
            std::lock_guard state_lock(state->mutex);
            auto it = state->entries.find(id);
            if (it != state->entries.end()) {
                // Destroying a joinable std::thread ends the process, so it is detached before the
                // entry goes.
                it->second->thread.detach();
                state->entries.erase(it);
            }
        });
    return id;
}

void ThreadTimerScheduler::Cancel(uint64_t id) {
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard lock(state_->mutex);
        auto it = state_->entries.find(id);
        if (it == state_->entries.end()) return;
        entry = it->second;
        state_->entries.erase(it);
    }
    {
        std::lock_guard lock(entry->mutex);
        // Set under the mutex, or the notify could fall between the worker's check and its sleep
        // and be lost.
        entry->cancelled = true;
    }
    entry->wake.notify_all();
    // A thread cannot join itself; the worker sees the flag once the callback returns.
    if (entry->thread.get_id() == std::this_thread::get_id()) {
        entry->thread.detach();
    } else if (entry->thread.joinable()) {
        entry->thread.join();
    }
}

}  // namespace town::platform
