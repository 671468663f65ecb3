// The annex behaviour: a building attached to a crafting hub, with its four own states. A tap on
// an idle or crafting annex is relayed to the hub, and the hub hears when the annex starts and
// stops crafting.
#pragma once

#include <memory>
#include <optional>

#include "gamestate/Identity.h"
#include "world/behaviours/BuildingCraftingStates.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

class Simulated::Annex {
  public:
    Annex() = delete;

    class ActiveState;
    class RelayingState;
    class ShuntedCraftingState;
    class ShuntedCraftCyclingState;

    // The shared state objects, one each for the whole program.
    static const std::shared_ptr<ActiveState> Active;
    static const std::shared_ptr<RelayingState> Relaying;
    static const std::shared_ptr<ShuntedCraftingState> ShuntedCrafting;
    static const std::shared_ptr<ShuntedCraftCyclingState> ShuntedCraftCycling;

    // Gives the object's entity its annex data (an AnnexEntity around it) and returns the same
    // object.
    static Simulated& Extend(Simulated& simulated, Simulation& simulation);

    // The hub's identity: "hub_id" when set, else the first world object of "hub_did"; none
    // when neither names one.
    static std::optional<Identity> FindHub(Simulation& simulation, const Simulated& annex);
    // Tells the hub that the annex starts or stops crafting; without a hub the report goes to
    // no one and the router drops it.
    static void ReportToHub(Simulation& simulation, const Simulated& annex, bool start);
    // The crafted building's edit controls with the annex's rules (residents asked only without
    // a catalog sell error, reject only with "move_reject_lock"), put on top of the control
    // stack in place of the set the last rebuild put there.
    static void UpdateControls(Simulation& simulation, Simulated& annex);
};

// Idle: a tap is relayed to the hub.
class Simulated::Annex::ActiveState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void UpdateControls(Simulation& simulation, Simulated& simulated) override;
};

// The one-step pass of a tap to the hub, which opens its crafting screen; back via "reflecting".
class Simulated::Annex::RelayingState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// The building's crafting, reported to the hub, a tap relayed instead of opening the recipes.
class Simulated::Annex::ShuntedCraftingState : public Simulated::Building::CraftingState {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    void UpdateControls(Simulation& simulation, Simulated& simulated) override;
};

// The building's craft completion, reported to the hub; no controls.
class Simulated::Annex::ShuntedCraftCyclingState : public Simulated::Building::CraftCyclingState {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

}  // namespace town
