// The building states of task feed. Each is a placeholder that holds its place in the state
// table and does nothing yet; their behaviour comes with that feature.
#pragma once

#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

// The placeholders: entering does nothing, the step never finishes, leaving does nothing.
class Simulated::Building::TaskFeedState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

class Simulated::Building::TaskFeedCollectingState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

}  // namespace town
