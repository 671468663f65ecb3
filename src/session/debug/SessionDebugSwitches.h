// The debug switch service answered by the world's debug manager.
#pragma once

#include "session/debug/DebugSwitchService.h"

namespace town {

class SessionDebugSwitches : public DebugSwitchService {
  public:
    bool FreePlacement(const Simulation& world) const override;
};

}  // namespace town
