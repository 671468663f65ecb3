// Builds the state table and state machine of wanderers.
#pragma once

#include <memory>

#include "world/behaviours/KindStartState.h"
#include "world/behaviours/KindStates.h"

namespace town {

// The table holds the start state "hidden"; each state object exists once for the program,
// while every call makes a new table and machine.
class WandererStateSetup {
  public:
    // Replaces both arguments with a new table and machine of the wanderers' states.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine);

    // The shared "hidden" state.
    static const std::shared_ptr<KindStartState>& StartState();
};

}  // namespace town
