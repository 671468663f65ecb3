/*
 * Runs one repeating timer whose ticks reach the session's service; arming again always stops the
 * old timer first.
 */
#include "services/sync/SessionTimer.h"

#include <utility>

namespace town {

SessionTimer::SessionTimer(std::unique_ptr<SessionSyncService> session,
                           std::shared_ptr<platform::TimerScheduler> scheduler)
    : session(std::move(session)), scheduler_(std::move(scheduler)) {}

// Stops before the members are destroyed, because the tick holds a raw pointer to the object that
// session owns.
SessionTimer::~SessionTimer() { Stop(); }

void SessionTimer::Stop() {
    if (!timer) return;
    timer->Stop();
    timer.reset();
}

void SessionTimer::Arm(double intervalMs, std::function<void(SessionSyncService&)> tick) {
    Stop();
    timer = std::make_unique<platform::Timer>(intervalMs, scheduler_);
    SessionSyncService* target = session.get();
    timer->SetElapsed([target, tick = std::move(tick)] {
        if (target) tick(*target);
    });
    timer->Start();
}

}  // namespace town
