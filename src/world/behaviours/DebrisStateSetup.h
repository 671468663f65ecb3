// Builds the state table and state machine of debris.
#pragma once

#include "world/behaviours/KindStates.h"

namespace town {

// Each state object exists once for the program (Simulated::Debris), while every call makes a
// new table and machine.
class DebrisStateSetup {
  public:
    // Replaces both arguments with a new table and machine of the debris states;
    // friendMode builds the variant of a visited friend's town, which has no transitions.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                         bool friendMode);
};

}  // namespace town
