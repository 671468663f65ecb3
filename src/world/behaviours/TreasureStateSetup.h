// Builds the state table and state machine of treasure.
#pragma once

#include <memory>

#include "world/behaviours/KindStartState.h"
#include "world/behaviours/KindStates.h"

namespace town {

// The table holds the start state "buried"; each state object exists once for the program,
// while every call makes a new table and machine.
class TreasureStateSetup {
  public:
    // Replaces both arguments with a new table and machine of the treasure states;
    // friendMode builds the variant of a visited friend's town.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                         bool friendMode);

    // The shared "buried" state.
    static const std::shared_ptr<KindStartState>& StartState();
};

}  // namespace town
