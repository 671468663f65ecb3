/*
 * Gives the backend a new iPhone platform delegate on each call, owned by the caller.
 */
#include "services/sync/GamePlatformShims.h"

#include "services/sync/KXJTIOSPlatformModule.h"

namespace town {

std::unique_ptr<CirrantPlatform::CirrantPlatformDelegate> GamePlatformShims::MakeIOSPlatform() {
    return std::make_unique<KXJTIOSPlatformModule>();
}

}  // namespace town
