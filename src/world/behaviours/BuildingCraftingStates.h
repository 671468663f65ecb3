// The crafting states of a building: "crafting", "craftcycling", "craftcollect", "crafted",
// "rushingcraft" and "requesting_interface".
#pragma once

#include <optional>
#include <string>

#include "content/Cost.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedRushingSomething.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

// Crafts run; a tap opens the crafting screen.
class Simulated::Building::CraftingState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// A craft finished (CRAFTED), or a craft started while goods wait: the finished craft's reward
// joins the waiting goods; with no craft left the building goes on to "crafted".
class Simulated::Building::CraftCyclingState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
};

// A tap while crafts still run: the waiting goods drop, then back to "crafting".
class Simulated::Building::CraftingCollectState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// Every craft done, the goods wait in the bubble until a tap collects them.
class Simulated::Building::CraftedState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    void UpdateControls(Simulation& simulation, Simulated& simulated) override;

    static void Setup(Simulation& simulation, Simulated& simulated);
    // The bubble's picture of the waiting goods: the building's override, else (with one slot)
    // the goods' own icon, else the experience icon with the error line saying why.
    static std::optional<std::string> BubbleIcon(Simulation& simulation, Simulated& simulated);
};

// One slot's craft finished at once for premium currency; its own Enter replaces the common
// rush steps.
class Simulated::Building::RushingCraftState : public Simulated::RushingSomething {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    // Never reached: Enter cancels the slot's own CRAFTED.
    void CancelCurrentCommands(Simulation& simulation, Simulated& simulated) override;
    // Never reached; a NotImplementedException.
    CostPtr GetRushCost(Simulation& simulation, Simulated& simulated) override;
};

// A hub asked by an annex tap to open its screen: posts itself to the play mode, then
// "reflecting".
class Simulated::Building::RequestingInterfaceState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

}  // namespace town
