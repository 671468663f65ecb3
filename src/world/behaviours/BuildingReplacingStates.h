// The building states of a return from the inventory: "replacing" while the player positions
// the stored building, "reactiving" for the one step that brings its residents back.
#pragma once

#include "world/behaviours/BuildingActivationStates.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

// The building taken out of the inventory, dragged about until the placement is accepted (the
// placement mode then sends COMPLETE).
class Simulated::Building::ReplacingState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    // Sell (enabled by the catalog alone; a task of the building or a resident only names the
    // reason), accept-placement, rotate and reject; no stash.
    void UpdateControls(Simulation& simulation, Simulated& simulated) override;

    // The plain look without a thought, no interactions but the placement's.
    static void Setup(Simulated& simulated, Simulation& simulation);
};

// Back in the town: the residents that were stored with the building return, the rent starts
// over and a move record puts both into the saved game. The opening time stays.
class Simulated::Building::ReactivatingState : public Simulated::Building::ActivatingBase {
  public:
    // The building's variable holding the residents stored with it: a
    // KXInventoryItem::AssociatedEntities object of (did, identity) pairs.
    static constexpr const char* ASSOCIATED_ENTITIES = "associated_entities";

    // Plays the opening sound, then the common one-step entry.
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // The stored residents themselves (each one's hunger time counted on from now); without
    // any, new residents of the building's dids; none when it lists no did.
    ResidentList GetResidents(Simulation& simulation, Simulated& building) override;
    void UpdateBuildingState(Simulated& simulated) override;
    // Records "m" for the building at its position with the residents (or none).
    void RecordActions(Simulation& simulation, Simulated& simulated,
                       const ResidentList& residents) override;
};

}  // namespace town
