#include "services/store/PlayHavenController.h"

#include "foundation/MVUtils.h"
#include "platform/services/AdService.h"

namespace town {

void PlayHavenController::RequestContent(const std::string& placement) {
    MVUtils::DebugLog("PlayHaven: requesting content for placement " + placement);
    platform::AdService::RecordMilestone(placement);
    customScope = placement;
}

}  // namespace town
