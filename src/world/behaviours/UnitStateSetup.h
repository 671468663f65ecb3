// Builds the state table and state machine of residents.
#pragma once

#include <memory>

#include "world/behaviours/KindStartState.h"
#include "world/behaviours/KindStates.h"

namespace town {

// The table holds the start state "idle"; each state object exists once for the program,
// while every call makes a new table and machine.
class UnitStateSetup {
  public:
    // A new table and machine of the resident states for the player's own town.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine);
    // The same for a visited friend's town.
    static void GenerateFriendsStates(StateActionTablePtr& actions, StateActionMachinePtr& machine);

    // The shared "idle" state.
    static const std::shared_ptr<KindStartState>& StartState();
};

}  // namespace town
