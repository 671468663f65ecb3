// Builds the state table and state machine of wanderers.
#pragma once

#include "world/behaviours/KindStates.h"

namespace town {

// Each state object exists once for the program (Simulated::Wanderer), while every call makes a
// new table and machine. There is no friend-visit variant.
class WandererStateSetup {
  public:
    // Replaces both arguments with a new table and machine of the wanderers' states.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine);
};

}  // namespace town
