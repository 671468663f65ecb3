// The save timer: every save_interval seconds it asks its session for a content check, and the
// session saves to the server when the check finds nothing to patch.
#pragma once

#include <memory>
#include <utility>

#include "services/sync/SessionTimer.h"

namespace town {

// The tick only asks for the check, which the session starts on its next frame.
class KXGamePersister : public SessionTimer {
  public:
    // session: the answer of the session that owns the timer. A null scheduler takes the
    // platform's current one when the timer starts.
    explicit KXGamePersister(std::unique_ptr<SessionSyncService> session,
                             std::shared_ptr<platform::TimerScheduler> scheduler = nullptr)
        : SessionTimer(std::move(session), std::move(scheduler)) {}

    // Starts the timer, or restarts its period when it runs. A negative save_interval (bypass
    // patching forces -1) starts nothing; 0 is no period either and is taken as off, logged
    // once.
    void Start();

  private:
    bool loggedZeroInterval_ = false;
};

}  // namespace town
