#include "services/sync/KXGamePersister.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "services/sync/KXSettings.h"

namespace town {

KXGamePersister::KXGamePersister(std::unique_ptr<SessionSyncService> session,
                                 std::shared_ptr<platform::TimerScheduler> scheduler)
    : session(std::move(session)), scheduler_(std::move(scheduler)) {}

KXGamePersister::~KXGamePersister() { Stop(); }

void KXGamePersister::Start() {
    const int32_t interval = KXSettings::SAVE_INTERVAL();
    if (interval < 0) return;
    if (interval == 0) {
        if (!loggedZeroInterval_)
            MVUtils::WarningLog("KXGamePersister: save_interval 0, the save timer stays off");
        loggedZeroInterval_ = true;
        return;
    }
    Stop();
    timer = std::make_unique<platform::Timer>(interval * 1000.0, scheduler_);
    SessionSyncService* target = session.get();
    timer->SetElapsed([target] {
        if (target) target->CheckForPatching(false);
    });
    timer->Start();
}

void KXGamePersister::Stop() {
    if (!timer) return;
    timer->Stop();
    timer.reset();
}

}  // namespace town
