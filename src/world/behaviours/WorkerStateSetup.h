// Builds the state table and state machine of workers.
#pragma once

#include <memory>

#include "world/behaviours/KindStartState.h"
#include "world/behaviours/KindStates.h"

namespace town {

// The table holds the start state "idle"; each state object exists once for the program,
// while every call makes a new table and machine.
class WorkerStateSetup {
  public:
    // Replaces both arguments with a new table and machine of the workers' states.
    static void Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine);

    // The shared "idle" state.
    static const std::shared_ptr<KindStartState>& StartState();
};

}  // namespace town
