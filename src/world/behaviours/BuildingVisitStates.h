// The two building states that differ in a visited friend's town, where nothing may change.
#pragma once

#include "content/Cost.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

// "prime_erecting" in a visited town: a never-opened building stays as it is. Nothing happens
// on entering (the command in hand is kept), stepping or rushing.
class Simulated::Building::PrimeErectingStateFriend : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    void Rush(Session& session, Simulated& simulated);
    void LogRush(Session& session, Simulated& simulated, const CostPtr& cost, bool canAfford);
};

// "inactive" in a visited town: a built building that cannot be touched.
class Simulated::Building::FriendsParkInactiveState : public Simulated::StateAction {
  public:
    // Drops the command, clears the queryable flag and every interaction, sets
    // FORCE_ANIMATE_ACTION and hides the thought state.
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

}  // namespace town
