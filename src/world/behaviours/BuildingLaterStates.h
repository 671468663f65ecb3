// The building states of replacing and task feed. Each is a placeholder that
// holds its place in the state table and does nothing yet; their behaviour comes with those
// features.
#pragma once

#include "world/behaviours/BuildingActivationStates.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

// The placeholders: entering does nothing, the step never finishes, leaving does nothing.
class Simulated::Building::ReplacingState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

// Brings no residents, changes nothing and records nothing yet.
class Simulated::Building::ReactivatingState : public Simulated::Building::ActivatingBase {
  public:
    ResidentList GetResidents(Simulation&, Simulated&) override { return std::nullopt; }
    void UpdateBuildingState(Simulated&) override {}
    void RecordActions(Simulation&, Simulated&, const ResidentList&) override {}
};

class Simulated::Building::TaskFeedState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

class Simulated::Building::TaskFeedCollectingState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

}  // namespace town
