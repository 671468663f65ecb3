// The game's iPhone shim for the backend's platform layer: the device id the player can reset.
#pragma once

#include <memory>

#include "backend/accounts/PlatformShimService.h"

namespace town {

class GamePlatformShims : public PlatformShimService {
  public:
    std::unique_ptr<CirrantPlatform::CirrantPlatformDelegate> MakeIOSPlatform() override;
};

}  // namespace town
