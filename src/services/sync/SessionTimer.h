// A repeating worker-thread timer that asks its session for work on each tick: the base of the
// save timer and the purchase monitor.
#pragma once

#include <functional>
#include <memory>

#include "platform/services/Timer.h"
#include "platform/services/TimerScheduler.h"
#include "services/sync/SessionSyncService.h"

namespace town {

// Started and stopped on the main thread; the tick runs on the scheduler's worker thread and
// must only hand its work over.
class SessionTimer {
  public:
    // Stops the timer, waiting for a tick that is running.
    virtual ~SessionTimer();
    SessionTimer(const SessionTimer&) = delete;
    SessionTimer& operator=(const SessionTimer&) = delete;

    // Stops the running timer, if any, and drops it.
    void Stop();
    bool IsRunning() const { return timer != nullptr; }

    std::unique_ptr<SessionSyncService> session;
    std::unique_ptr<platform::Timer> timer;

  protected:
    // session: the answer of the session that owns the timer. A null scheduler takes the
    // platform's current one when the timer starts.
    SessionTimer(std::unique_ptr<SessionSyncService> session,
                 std::shared_ptr<platform::TimerScheduler> scheduler);
    // Replaces a running timer with a new one that calls tick with the session's answer every
    // intervalMs, its period counted from now.
    void Arm(double intervalMs, std::function<void(SessionSyncService&)> tick);

  private:
    std::shared_ptr<platform::TimerScheduler> scheduler_;
};

}  // namespace town
