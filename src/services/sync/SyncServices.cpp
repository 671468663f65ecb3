/*
 * Installs a new GamePlatformShims as the answer for PlatformShimService, passing its ownership to
 * the registry.
 */
#include "services/sync/SyncServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "services/sync/GamePlatformShims.h"

namespace town {

void InstallSyncRegistries() {
    ServiceRegistry<PlatformShimService>::Install(std::make_unique<GamePlatformShims>());
}

}  // namespace town
