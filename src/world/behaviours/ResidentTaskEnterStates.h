// The resident task states inside a building: "task_enter" and "task_enter_feed". Each holds its
// place in the resident state table and does nothing yet.
#pragma once

#include "world/behaviours/ResidentTaskUpdateState.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedStateActionDefault.h"

namespace town {

// "task_enter".
class Simulated::Resident::TaskEnterState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

// "task_enter_feed".
class Simulated::Resident::TaskEnterFeedState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

}  // namespace town
