/*
 * Runs a building that leaves its taps to a crafting hub and keeps that hub told about its own
 * crafting. The idle and both crafting states let a tap reach the state machine, and the relaying
 * state sends it on as a command to the hub that FindHub names. The crafting states wrap the
 * building's own behaviour and report a start on Enter and a stop on Leave. The state objects are
 * shared, so what belongs to one annex is kept on its Simulated and entity.
 */
#include "world/behaviours/SimulatedAnnex.h"

#include <memory>
#include <string>

#include "foundation/MVUtils.h"
#include "world/behaviours/BuildingEditControls.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/DelegateClickCommand.h"
#include "world/simulation/commands/HUBCraftCommand.h"
#include "world/simulation/entities/AnnexEntity.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

using Annex = Simulated::Annex;

namespace {

// The variable holding the control set the annex pushed last.
constexpr const char* kAnnexControls = "annex_controls";

// Editable, grabbable and tapped, not selectable: a tap goes to the state machine.
void TapInteractions(Simulated& simulated) {
    simulated.InteractionState().SetInteractions(true, true, false, true, nullptr, nullptr);
}

}  // namespace

const std::shared_ptr<Annex::ActiveState> Annex::Active = std::make_shared<ActiveState>();
const std::shared_ptr<Annex::RelayingState> Annex::Relaying = std::make_shared<RelayingState>();
const std::shared_ptr<Annex::ShuntedCraftingState> Annex::ShuntedCrafting =
    std::make_shared<ShuntedCraftingState>();
const std::shared_ptr<Annex::ShuntedCraftCyclingState> Annex::ShuntedCraftCycling =
    std::make_shared<ShuntedCraftCyclingState>();

// A second call adds nothing, so the entity is not wrapped twice.
Simulated& Annex::Extend(Simulated& simulated, Simulation&) {
    const EntityPtr& entity = simulated.Entity();
    if (!entity->HasDecorator<AnnexEntity>())
        entity->AddDecorator(std::make_unique<AnnexEntity>(*entity));
    return simulated;
}

// A stored hub_id is returned without looking for that object in the world, while hub_did counts
// only if an object of that definition is found there.
std::optional<Identity> Annex::FindHub(Simulation& simulation, const Simulated& annex) {
    if (!annex.HasEntity<AnnexEntity>()) return std::nullopt;
    const auto entity = annex.GetEntity<AnnexEntity>();
    if (std::optional<Identity> id = entity->HubId()) return id;
    // The optional<int32_t> selects the lookup by definition id rather than by Identity.
    if (std::optional<uint32_t> did = entity->HubDid())
        if (Simulated* hub = simulation.FindSimulated(std::optional(static_cast<int32_t>(*did))))
            return hub->Id();
    return std::nullopt;
}

void Annex::ReportToHub(Simulation& simulation, const Simulated& annex, bool start) {
    // The hub is looked up anew for each report, and Identity::Null() stands in for a missing one,
    // so callers need no check of their own.
    const Identity hub = FindHub(simulation, annex).value_or(Identity::Null());
    simulation.Router().Send(HUBCraftCommand::Create(annex.Id(), hub, start));
}

void Annex::UpdateControls(Simulation& simulation, Simulated& annex) {
    const bool reject = FeatureOn(simulation, "move_reject_lock");
    const ControlSetPtr controls = BuildingEditControls::Build(
        simulation, annex, BuildingEditControls::StashAndSell(simulation, annex, true), reject);
    BuildingEditControls::PushInPlaceOfOwn(annex, kAnnexControls, controls);
}

// --- "active" -----------------------------------------------------------------------------------

void Annex::ActiveState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    Simulated::Building::ShowWithTask(simulation, simulated, "idle");
    // The empty state takes down a thought left from before; an object without a thought display
    // has none to clear.
    if (simulated.ThoughtDisplayController())
        simulated.DisplayThoughtState(std::nullopt, simulation);
    TapInteractions(simulated);
    UpdateControls(simulation, simulated);
}

void Annex::ActiveState::UpdateControls(Simulation& simulation, Simulated& simulated) {
    // The qualified name is needed: a plain UpdateControls here would find this method first and
    // call itself without end.
    Annex::UpdateControls(simulation, simulated);
}

// --- "relaying" ---------------------------------------------------------------------------------

void Annex::RelayingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    simulated.InteractionState().Clear();
    if (std::optional<Identity> hub = FindHub(simulation, simulated))
        simulation.Router().Send(DelegateClickCommand::Create(simulated.Id(), *hub));
    else
        MVUtils::DebugLog(Value("Trying to relay to a hub that cannot be found!"));
    // Sent with or without a hub, since this command to itself is what moves the annex on;
    // otherwise it would stay here with its interactions cleared.
    simulation.Router().Send(CompleteCommand::Create(simulated.Id(), simulated.Id()));
}

void Annex::RelayingState::Leave(Simulation&, Simulated&) {}

bool Annex::RelayingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

// --- "shuntedcrafting" --------------------------------------------------------------------------

void Annex::ShuntedCraftingState::Enter(Simulation& simulation, Simulated& simulated) {
    Simulated::Building::CraftingState::Enter(simulation, simulated);
    simulated.SetSimulatedQueryable(true);
    ReportToHub(simulation, simulated, true);
    // A tap is relayed, so the recipe browser the building entry chose is dropped.
    TapInteractions(simulated);
    UpdateControls(simulation, simulated);
}

void Annex::ShuntedCraftingState::Leave(Simulation& simulation, Simulated& simulated) {
    // The hub hears the stop before the building's own leaving work runs.
    ReportToHub(simulation, simulated, false);
    Simulated::Building::CraftingState::Leave(simulation, simulated);
}

void Annex::ShuntedCraftingState::UpdateControls(Simulation& simulation, Simulated& simulated) {
    Annex::UpdateControls(simulation, simulated);
}

// --- "shuntedcraftcycling" ----------------------------------------------------------------------

void Annex::ShuntedCraftCyclingState::Enter(Simulation& simulation, Simulated& simulated) {
    Simulated::Building::CraftCyclingState::Enter(simulation, simulated);
    simulated.SetSimulatedQueryable(true);
    // An annex that passes through both crafting states sends start, stop, start, stop, as each
    // state closes its own report.
    ReportToHub(simulation, simulated, true);
    TapInteractions(simulated);
}

void Annex::ShuntedCraftCyclingState::Leave(Simulation& simulation, Simulated& simulated) {
    ReportToHub(simulation, simulated, false);
}

// Replaces the building state's step, so none of that step's work runs for an annex.
bool Annex::ShuntedCraftCyclingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

}  // namespace town
