// The game's own platform shims, which the backend's platform layer makes in place of its own.
#pragma once

#include <memory>

#include "backend/accounts/CirrantPlatform.h"

namespace town {

// Service: registry (ServiceRegistry<PlatformShimService>), the backend holds no game. Without
// the service the platform layer makes its own iPhone shim.
class PlatformShimService {
  public:
    virtual ~PlatformShimService() = default;

    // The shim the platform layer uses on an iPhone.
    virtual std::unique_ptr<CirrantPlatform::CirrantPlatformDelegate> MakeIOSPlatform() = 0;
};

}  // namespace town
