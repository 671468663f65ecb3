// Accessors of the backend library's core that the game reads: its mode and platform.
#pragma once

#include "backend/accounts/CirrantPlatformType.h"

namespace town {

class CirrantInternal {
  public:
    // True when the library runs in production mode; this build always runs in development.
    static bool IsProductionMode();
    // The platform the game starts the library with: Amazon on Amazon devices, else Android.
    static CirrantPlatformType PlatformType();
};

}  // namespace town
