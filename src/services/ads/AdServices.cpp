/*
 * Gives the service registry a new verdict object to answer for the reward signature service.
 */
#include "services/ads/AdServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "services/ads/AdSignatureVerdicts.h"

namespace town {

void InstallAdRegistries() {
    ServiceRegistry<RewardSignatureService>::Install(std::make_unique<AdSignatureVerdicts>());
}

}  // namespace town
