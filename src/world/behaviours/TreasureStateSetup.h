// Builds the state table and state machine of treasure.
#pragma once

#include "world/behaviours/KindStates.h"

namespace town {

// Each state object exists once for the program (Simulated::Treasure), while every call makes a
// new table and machine.
class TreasureStateSetup {
  public:
    // Replaces both arguments with a new table and machine of the treasure states; friendMode
    // builds the variant of a visited friend's town, whose buried and claiming states record
    // nothing. Both have the same transitions.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                         bool friendMode);
};

}  // namespace town
