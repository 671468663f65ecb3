// The save timer: every save_interval seconds it asks its session for a content check, and the
// session saves to the server when the check finds nothing to patch.
#pragma once

#include <memory>

#include "platform/services/Timer.h"
#include "platform/services/TimerScheduler.h"
#include "services/sync/SessionSyncService.h"

namespace town {

// Started and stopped on the main thread; the tick runs on the scheduler's worker thread and
// only asks for the check, which the session starts on its next frame.
class KXGamePersister {
  public:
    // session: the answer of the session that owns the timer. A null scheduler takes the
    // platform's current one when the timer starts.
    explicit KXGamePersister(std::unique_ptr<SessionSyncService> session,
                             std::shared_ptr<platform::TimerScheduler> scheduler = nullptr);
    // Stops the timer, waiting for a tick that is running.
    ~KXGamePersister();
    KXGamePersister(const KXGamePersister&) = delete;
    KXGamePersister& operator=(const KXGamePersister&) = delete;

    // Starts the timer, or restarts its period when it runs. A negative save_interval (bypass
    // patching forces -1) starts nothing; 0 is no period either and is taken as off, logged
    // once.
    void Start();
    // Stops the running timer, if any, and drops it.
    void Stop();
    bool IsRunning() const { return timer != nullptr; }

    std::unique_ptr<SessionSyncService> session;
    std::unique_ptr<platform::Timer> timer;

  private:
    std::shared_ptr<platform::TimerScheduler> scheduler_;
    bool loggedZeroInterval_ = false;
};

}  // namespace town
