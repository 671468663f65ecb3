// The purchase monitor: every 60 s it has the store of its session's game send the pending
// purchases to the backend again, until the backend has judged them.
#pragma once

#include <memory>
#include <utility>

#include "services/sync/SessionTimer.h"

namespace town {

class KXTransactionMonitor : public SessionTimer {
  public:
    static constexpr double INTERVAL_MS = 60000.0;

    // session: the answer of the session the monitor serves. A null scheduler takes the
    // platform's current one when the monitor starts. Starts nothing.
    explicit KXTransactionMonitor(std::unique_ptr<SessionSyncService> session,
                                  std::shared_ptr<platform::TimerScheduler> scheduler = nullptr)
        : SessionTimer(std::move(session), std::move(scheduler)) {}

    // Starts the timer; on a running one the 60 s period begins anew.
    void Start();
    // Stops the running timer, if any, and drops it.
    void Stop();
};

}  // namespace town
