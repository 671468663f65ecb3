// Builds the state table and state machine of residents.
#pragma once

#include "world/behaviours/KindStates.h"

namespace town {

// The named states around the shared objects of Simulated::Resident; each call makes a new
// table and machine. No delegates are registered.
class UnitStateSetup {
  public:
    // The 32 states (the 23 resident states, then the nine task states) and 101 transitions of
    // the player's own town.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine);
    // The 20 states and 21 transitions of a visited friend's town: no rushing, interface,
    // reflecting or task states, and a hungry resident never wishes.
    static void GenerateFriendsStates(StateActionTablePtr& actions, StateActionMachinePtr& machine);
};

}  // namespace town
