// The production guard of the debug menu's operations that change the game.
#pragma once

namespace town {

class DebugOperation {
  public:
    // True, with the warning "Debug operation refused in production", when the build runs
    // against production (KXSettings::CirrantProduction): the caller then changes nothing.
    static bool RefusedInProduction();
};

}  // namespace town
