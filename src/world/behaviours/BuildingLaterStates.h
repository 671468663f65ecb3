// The building states of crafting and task feed. Each is a placeholder that
// holds its place in the state table and does nothing yet; their behaviour comes with those
// features.
#pragma once

#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedRushingSomething.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

// The placeholders: entering does nothing, the step never finishes, leaving does nothing.
class Simulated::Building::RequestingInterfaceState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

class Simulated::Building::CraftingState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

class Simulated::Building::CraftCyclingState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

class Simulated::Building::CraftingCollectState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

class Simulated::Building::CraftedState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

class Simulated::Building::RushingCraftState : public Simulated::RushingSomething {
  public:
    // Nothing to pay until crafting exists: an empty cost.
    CostPtr GetRushCost(Simulation& simulation, Simulated& simulated) override;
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
