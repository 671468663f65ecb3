/*
 * Turns the save_interval setting, in seconds, into a timer in milliseconds, so 30 arms 30000.0;
 * the tick it hands over calls CheckForPatching(false) on the session.
 */
#include "services/sync/KXGamePersister.h"

#include "foundation/MVUtils.h"
#include "services/sync/KXSettings.h"

namespace town {

void KXGamePersister::Start() {
    const int32_t interval = KXSettings::SAVE_INTERVAL();
    if (interval < 0) return;
    if (interval == 0) {
        if (!loggedZeroInterval_)
            MVUtils::WarningLog("KXGamePersister: save_interval 0, the save timer stays off");
        loggedZeroInterval_ = true;
        return;
    }
    Arm(interval * 1000.0, [](SessionSyncService& session) { session.CheckForPatching(false); });
}

}  // namespace town
