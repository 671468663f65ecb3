/*
 * Puts a stored building back into the town in two stages. While the player positions it, it shows
 * its plain look and offers the controls of the placement, and nothing here ends that stage: the
 * transition table waits for COMPLETE. The second stage then plays the opening sound, runs the
 * common activation entry and supplies the steps particular to a return: which residents come,
 * when the next rent is due and what is recorded.
 */
#include "world/behaviours/BuildingReplacingStates.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Catalog.h"
#include "content/KXInventoryItem.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "world/behaviours/BuildingEditControls.h"
#include "world/behaviours/BuildingReports.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Building = Simulated::Building;

// --- "replacing" --------------------------------------------------------------------------------

void Building::ReplacingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    Setup(simulated, simulation);
}

// Nothing is undone here: the look, the interactions and the controls from Enter stay until other
// code replaces them.
void Building::ReplacingState::Leave(Simulation&, Simulated&) {}

// No work per step, since the stage lasts as long as the player takes.
bool Building::ReplacingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

// Static, so the controls are set through the shared Replacing state object, which must exist by
// the time this runs.
void Building::ReplacingState::Setup(Simulated& simulated, Simulation& simulation) {
    simulated.DisplayState(std::string("default"));
    if (simulated.ThoughtDisplayController())
        simulated.DisplayThoughtState(std::nullopt, simulation);
    // Cleared before UpdateControls, so that the interactions and controls set there are the ones
    // that remain.
    simulated.InteractionState().Clear();
    Replacing->UpdateControls(simulation, simulated);
}

void Building::ReplacingState::UpdateControls(Simulation& simulation, Simulated& simulated) {
    auto controls = std::make_shared<ControlSet>();
    // Without a selection service the list stays empty, but the interactions below are still set
    // with it.
    if (SelectionService* selection = ServiceOf<&GameServices::selection>(simulation)) {
        const int32_t did = simulated.Entity()->DefinitionId();
        // A task only gives the reason; whether it may be sold is the catalog's alone here.
        const bool sellEnabled = simulation.catalog && simulation.catalog->CanSell(did);
        // Only sellError is taken from the rule. With a task and a sellable did the button stays
        // enabled although a reason is passed along; with an unsellable did and no task it is
        // disabled and the reason is empty.
        const BuildingEditControls::Rule rule =
            BuildingEditControls::StashAndSell(simulation, simulated);
        controls->push_back(
            selection->SellControl(simulated, sellEnabled, rule.sellError.value_or("")));
        controls->push_back(selection->AcceptPlacementControl());
        controls->push_back(selection->RotateControl(
            simulated, simulated.GetEntity<BuildingEntity>()->Flippable(), &simulation));
        controls->push_back(selection->RejectControl());
    }
    simulated.InteractionState().SetInteractions(true, true, true, false, nullptr, controls);
}

// --- "reactiving" -------------------------------------------------------------------------------

void Building::ReactivatingState::Enter(Simulation& simulation, Simulated& simulated) {
    BuildingReports::PlayOpeningSound(simulation, simulated);
    simulated.SetSimulatedQueryable(true);
    ActivatingBase::Enter(simulation, simulated);
}

// Tells "no residents to bring" (nullopt) apart from a list. Stored residents take precedence over
// the building's dids, and the two sources are never mixed.
Building::ResidentList Building::ReactivatingState::GetResidents(Simulation& simulation,
                                                                 Simulated& building) {
    Value stored;
    std::shared_ptr<KXInventoryItem::AssociatedEntities> associated;
    // A missing variable or one that is no object leaves the pointer null, which leads on to the
    // dids below just as an empty collection does.
    if (building.Variable().TryGetValue(ASSOCIATED_ENTITIES, stored) && stored.IsObject())
        associated = stored.AsObject<KXInventoryItem::AssociatedEntities>();
    if (associated && !associated->empty()) {
        std::vector<Simulated*> came;
        // Read once, so that the residents of one return are counted on from the same moment.
        const uint64_t now = MVUtils::EpochTime();
        for (const auto& [did, id] : *associated) {
            // A pair that yields no resident is passed over. Should that happen to all of them,
            // the answer is an empty list, and no new residents are made in their place.
            Simulated* resident = TryAddResident(simulation, building, did, id);
            if (!resident) continue;
            // Stored residents keep the hunger time they had left.
            const auto entity = resident->GetEntity<ResidentEntity>();
            // The stored value is a remaining span, not a point in time: 300 left at a now of
            // 10000 becomes 10300. Adding now a second time would push the hunger far into the
            // future.
            entity->SetHungryAt(entity->HungryAt() + now);
            came.push_back(resident);
        }
        return came;
    }
    const ListPtr dids = building.GetEntity<BuildingEntity>()->ResidentDids();
    if (!dids || dids->Count() == 0) return std::nullopt;
    return NewResidents(simulation, building, *dids);
}

// A building without rent production is left as it is. Otherwise a full period starts now,
// whatever was left before: at 10000 with a period of 600 the rent is ready at 10600.
void Building::ReactivatingState::UpdateBuildingState(Simulated& simulated) {
    if (!simulated.HasEntity<PeriodicProductionDecorator>()) return;
    auto production = simulated.GetEntity<PeriodicProductionDecorator>();
    production->SetProductReadyTime(MVUtils::EpochTime() + production->RentProductionTime());
}

void Building::ReactivatingState::RecordActions(Simulation& simulation, Simulated& simulated,
                                                const ResidentList& residents) {
    if (BuildingRecordService* records = ServiceOf<&GameServices::buildingRecords>(simulation))
        records->RecordMove(simulation, simulated, residents);
}

}  // namespace town
