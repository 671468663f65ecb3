/*
 * Brings up the ad service before anything else is asked of it, then records the app-start
 * placement as a milestone and shows the content for that placement.
 */
#include "services/store/UpsightInit.h"

#include "platform/services/AdService.h"
#include "services/store/PlayHavenController.h"

namespace town {

void UpsightInit::Start() {
    platform::AdService::Init();
    platform::AdService::SetOptOutStatus(true);
    platform::AdService::SetLogLevel(platform::AdService::LogLevel::Debug);
    platform::AdService::RecordMilestone(PlayHavenController::APP_START_PLACEMENT);
    platform::AdService::ShowContent(PlayHavenController::APP_START_PLACEMENT);
}

}  // namespace town
