// Builds the state table and state machine of buildings.
#pragma once

#include "world/behaviours/KindStates.h"

namespace town {

// The 22 named states around the shared objects of Simulated::Building; each call makes a new
// table and machine.
class BuildingStateSetup {
  public:
    // Replaces both arguments with a new table and machine of the buildings' states.
    // friendMode builds the variant of a visited friend's town: the two visit states in place
    // of "prime_erecting" and "inactive", and no transitions, so every command is dropped.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                         bool friendMode);
};

}  // namespace town
