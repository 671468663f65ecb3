// Builds the state table and state machine of landmarks.
#pragma once

#include "world/behaviours/KindStates.h"

namespace town {

// Each state object exists once for the program (Simulated::Landmark), while every call makes a
// new table and machine.
class LandmarkStateSetup {
  public:
    // Replaces both arguments with a new table and machine of the landmarks' states;
    // friendMode builds the variant of a visited friend's town, which has no transitions.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                         bool friendMode);
};

}  // namespace town
