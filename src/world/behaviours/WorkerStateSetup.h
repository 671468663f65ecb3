// Builds the state table and state machine of construction workers.
#pragma once

#include "world/behaviours/KindStates.h"

namespace town {

// The four states of Simulated::Worker; each call makes a new table and machine.
class WorkerStateSetup {
  public:
    // Replaces both arguments with a new table and machine of the workers' states.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine);
};

}  // namespace town
