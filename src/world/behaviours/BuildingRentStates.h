// The rent states of a building: "producing", "produced" and "rushingproduct".
#pragma once

#include "content/Cost.h"
#include "content/Reward.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedRushingSomething.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

// In the transition table of BuildingStateSetup, COMPLETE leads from here to "produced" and RUSH
// to "rushingproduct", while BONUS_REWARD goes to the task feed and UPGRADE to the upgrading
// state. A new way out needs a row there as well.
class Simulated::Building::ProducingState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    void UpdateControls(Simulation& simulation, Simulated& simulated) override;

    void Rush(Session& session, Simulated& simulated);
    void LogRush(Session& session, Simulated& simulated, const CostPtr& cost, bool canAfford);
};

// Both "producing" and "rushingproduct" end here on COMPLETE. CLICKED leads back to "producing",
// so rent runs in a circle, and UPGRADE breaks out of it.
class Simulated::Building::ProducedState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    void UpdateControls(Simulation& simulation, Simulated& simulated) override;

    // Static, so it has no state object to lean on: what it needs comes in through the two
    // arguments.
    static void Setup(Simulation& simulation, Simulated& simulated);
    void SpawnDrops(Simulation& simulation, Simulated& simulated);
    RewardPtr GetReward(Simulation& simulation, Simulated& simulated);
};

// COMPLETE is its one way out in the table, to the same "produced" state that an unrushed period
// reaches.
class Simulated::Building::RushingProductState : public Simulated::RushingSomething {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    CostPtr GetRushCost(Simulation& simulation, Simulated& simulated) override;
};

}  // namespace town
