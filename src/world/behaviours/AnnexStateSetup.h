// Builds the state table and state machine of annexes.
#pragma once

#include "world/behaviours/KindStates.h"

namespace town {

// The 14 named states: the building's construction, activation, routing, crafting and task
// feed states around the annex's own four; each call makes a new table and machine.
class AnnexStateSetup {
  public:
    // Replaces both arguments with a new table and machine of the annexes' states;
    // friendMode builds the variant of a visited friend's town: no transitions, so every
    // command is dropped.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                         bool friendMode);
};

}  // namespace town
