#include "guidance/GuidanceServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "guidance/SessionGuidanceRequests.h"

namespace town {

void InstallGuidanceRegistries() {
    ServiceRegistry<GuidanceRequestService>::Install(std::make_unique<SessionGuidanceRequests>());
}

}  // namespace town
