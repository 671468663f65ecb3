/*
 * Takes a building from waiting, through opening, to working. The inactive state shows its
 * controls and reward bubble until a click arrives, and sends that click itself when there was no
 * construction. Activating does its whole job on entry (residents, times, drops, record) and then
 * sends its own complete command. The active state counts crafting annexes, looks for a match
 * bonus, asks for production and sets up selection and controls. The states move on by commands
 * sent through the simulation's router and share their data through the building's entities.
 */
#include "world/behaviours/BuildingActivationStates.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "presentation/IDisplayController.h"
#include "world/behaviours/BuildingEditControls.h"
#include "world/behaviours/BuildingReports.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/SimulatedTrigger.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/TriggerRouter.h"
#include "world/simulation/commands/BonusRewardCommand.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/ProduceCommand.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town {

using Building = Simulated::Building;

namespace {

// Serves both as the normal display state and as the state a task's display returns to.
constexpr const char* kDefault = "default";
constexpr const char* kEnableParticles = Simulated::ENABLE_PARTICLES;
// The variable holding the control set "active" pushed last.
constexpr const char* kActiveControls = "active_controls";

// Plays an effect once on one of the building's particle clients.
template <class Delegate>
void PlayEffect(Simulation& simulation, const std::string& effect,
                const std::shared_ptr<Delegate>& client) {
    // Without a particle manager or a client the effect is dropped silently, so callers need no
    // check of their own.
    if (simulation.particleSystemManager && client)
        simulation.particleSystemManager->RequestParticles(effect, 0, 0, 0.0f, client);
}

// The first match-bonus source of a task aimed at the building; none without one.
std::optional<int32_t> MatchBonusSource(Simulation& simulation, const Simulated& building) {
    TaskService* tasks = ServiceOf<&GameServices::tasks>(simulation);
    if (!tasks) return std::nullopt;
    // The order comes from the task service and decides the result: sources 7 and 3 give 7, and
    // the 3 is not looked at in this call.
    const std::vector<int32_t> sources =
        tasks->MatchBonusSourcesForTarget(simulation, building.Id());
    if (sources.empty()) return std::nullopt;
    return sources.front();
}

// The active states expect a building entity; without one the caller broke the contract.
void RequireBuilding(const Simulated& simulated, const char* what) {
    // Throws instead of skipping, because the callers use the building entity without a null check
    // right after this.
    if (simulated.HasEntity<BuildingEntity>()) return;
    const std::string message =
        "Building(" + simulated.Id().Describe() + "):" + what + " called with null building entity";
    MVUtils::ErrorLog(message);
    throw NullReferenceException(message);
}

void StopProductionParticles(Simulation& simulation, Simulated& simulated) {
    // Takes no key, so it is not limited to the particle step. It comes before the switch-off so
    // that a waiting step does not turn the particles on again.
    simulated.ClearSimulateOnce();
    simulated.EnableParticles(simulation, false);
}

}  // namespace

// --- "inactive" ---------------------------------------------------------------------------------

void Building::InactiveState::Enter(Simulation& simulation, Simulated& simulated) {
    const auto erectable = simulated.GetEntity<ErectableDecorator>();
    // A building without construction opens by itself at the next step.
    if (erectable->ErectionTime() == 0)
        simulation.Router().Send(ClickedCommand::Create(simulated.Id(), simulated.Id()));
    // The command that led here is used up; the active state reads this field on entry and must
    // not find an old one.
    simulated.command = nullptr;
    // Stays off through activating and is set again only when the active state completes its
    // entry.
    simulated.SetSimulatedQueryable(false);

    // Without a selection service the set stays empty but is still passed on, never null.
    auto controls = std::make_shared<ControlSet>();
    if (SelectionService* selection = ServiceOf<&GameServices::selection>(simulation)) {
        controls->push_back(selection->AcceptPlacementControl());
        // Stash and sell are shown disabled, each with the key of the message that gives the
        // reason.
        controls->push_back(
            selection->StashControl(simulated, false, "!!CANNOT_STOW_CONSTRUCTING"));
        controls->push_back(selection->SellControl(simulated, false, "!!CANNOT_SELL_CONSTRUCTING"));
        controls->push_back(selection->RotateControl(
            simulated, simulated.GetEntity<BuildingEntity>()->Flippable(), nullptr));
        controls->push_back(selection->RejectControl());
    }
    simulated.InteractionState().SetInteractions(true, true, true, true, nullptr, controls);
    simulated.DisplayState(std::string(kDefault));

    // The icon stays empty when there is no completion reward or it has no summary; the thought
    // display is set all the same.
    std::optional<std::string> icon;
    if (RewardDefinitionPtr reward = erectable->CompletionReward())
        if (reward->Summary()) icon = reward->Summary()->ThoughtIcon();
    simulated.DisplayThoughtState(icon, std::string(kDefault), simulation);

    if (simulation.triggerRouter && simulation.game)
        simulation.triggerRouter->RouteTrigger(
            SimulatedTrigger::CreateTrigger(simulated, "contruction_complete"), *simulation.game);

    // Only a newly constructed building has its mask cleared. An erection time of 60 with no level
    // or level 0 clears it; level 2, or an erection time of 0, leaves the mask alone.
    const std::optional<int32_t> level = erectable->UpgradeLevel();
    if (erectable->ErectionTime() != 0 && level.value_or(0) == 0 && simulated.DisplayController())
        simulated.DisplayController()->SetMaskPercentage(0.0f);
}

// The opening sound belongs to leaving, so it is heard both after a player's click and after the
// click the building sent itself.
void Building::InactiveState::Leave(Simulation& simulation, Simulated& simulated) {
    BuildingReports::PlayOpeningSound(simulation, simulated);
    simulated.DisplayState(std::string(kDefault));
}

// --- "activating" -------------------------------------------------------------------------------

void Building::ActivatingBase::Enter(Simulation& simulation, Simulated& simulated) {
    // The order matters: the record takes the residents as an argument and saves the times set by
    // UpdateBuildingState, so recording must come last of the three.
    const ResidentList residents = GetResidents(simulation, simulated);
    UpdateBuildingState(simulated);
    RecordActions(simulation, simulated, residents);
    simulated.command = nullptr;
    simulated.InteractionState().Clear();
    simulated.DisplayState(std::string(kDefault));
    if (simulated.ThoughtDisplayController())
        simulated.DisplayThoughtState(std::nullopt, simulation);
    // "activating" lasts one step.
    simulation.Router().Send(CompleteCommand::Create(simulated.Id(), simulated.Id()));
}

void Building::ActivatingBase::Leave(Simulation&, Simulated&) {}

// There is no work per step; the complete command sent on entry ends the state.
bool Building::ActivatingBase::Simulate(Simulation&, Simulated&, Session&) { return false; }

// The base does nothing on leaving; this state adds the bubble's pop.
void Building::ActivatingState::Leave(Simulation& simulation, Simulated& simulated) {
    PlayEffect(simulation, "Prefabs/FX/Fx_Bubble_Building_Pop",
               simulated.activateParticleSystemRequestDelegate);
}

std::vector<Simulated*> Building::ActivatingBase::NewResidents(Simulation& simulation,
                                                               Simulated& building,
                                                               const List& dids) {
    // Can be shorter than dids: entries that read as -1 and residents that could not be added are
    // left out. With 5, -1 and 7, where 7 is not added, only the resident for 5 is returned.
    std::vector<Simulated*> came;
    for (const Value& did : dids) {
        const int32_t residentDid = MVUtils::LoadIntObjectHelper(did);
        if (residentDid == -1) continue;
        if (Simulated* resident = TryAddResident(simulation, building, residentDid, std::nullopt))
            came.push_back(resident);
    }
    return came;
}

Building::ResidentList Building::ActivatingState::GetResidents(Simulation& simulation,
                                                               Simulated& building) {
    // No list of dids gives no value, while a list from which nobody came gives an empty vector.
    // The record receives that difference.
    const ListPtr dids = building.GetEntity<BuildingEntity>()->ResidentDids();
    if (!dids) return std::nullopt;
    return NewResidents(simulation, building, *dids);
}

void Building::ActivatingState::UpdateBuildingState(Simulated& simulated) {
    // One reading of the clock serves both times, so they can't drift apart: opened at 1000 with a
    // rent period of 300, the first rent is ready at 1300.
    const uint64_t now = MVUtils::EpochTime();
    simulated.GetEntity<ActivatableDecorator>()->SetActivated(now);
    // The first rent is due one rent period after opening.
    if (simulated.HasEntity<PeriodicProductionDecorator>()) {
        auto production = simulated.GetEntity<PeriodicProductionDecorator>();
        production->SetProductReadyTime(now + production->RentProductionTime());
    }
}

void Building::ActivatingState::RecordActions(Simulation& simulation, Simulated& simulated,
                                              const ResidentList& residents) {
    // Stays null without a completion reward, and the drop service is asked even then.
    RewardPtr reward;
    if (RewardDefinitionPtr definition =
            simulated.GetEntity<ErectableDecorator>()->CompletionReward())
        reward = definition->GenerateReward(simulation, false);
    RewardDropService::DropIds drops;
    if (RewardDropService* dropper = ServiceOf<&GameServices::rewardDrops>(simulation))
        drops = dropper->GenerateRewardDrops(reward, simulation, simulated, MVUtils::EpochTime());
    // Also reached when there is no drop service. The building still opens, but the record below
    // then gets a null reward.
    if (!drops) MVUtils::ErrorLog("Building.ActivatingState.RecordActions - dropResults is null");
    std::optional<Identity> dropId;
    // Of several drops only the last one made is recorded: with three, the third. An empty list
    // leaves no id but still counts as a result, so the reward is recorded and the sound plays.
    if (drops && !drops->empty()) dropId = drops->back();
    // Recorded with or without a reward: the opening time, the first rent time and the
    // residents reach the saved game only through this record.
    if (BuildingRecordService* records = ServiceOf<&GameServices::buildingRecords>(simulation))
        records->RecordCompleteBuilding(simulation, simulated, residents, drops ? reward : nullptr,
                                        dropId);
    if (simulation.game) simulated.Entity()->PatchReferences(*simulation.game);
    if (drops) {
        BuildingReports::PlaySound(simulation, "PopResourceBubble");
        PlayEffect(simulation, "Prefabs/FX/Fx_Bubble_Pop",
                   simulated.rewardParticleSystemRequestDelegate);
    }
}

// --- "active" -----------------------------------------------------------------------------------

void Building::ActiveState::Enter(Simulation& simulation, Simulated& simulated) {
    // Checked before the command is read, since the annex count lives in the building entity.
    RequireBuilding(simulated, "Active Enter");
    const auto building = simulated.GetEntity<BuildingEntity>();
    if (simulated.command && simulated.command->Type() == Command::TYPE::HUBCRAFT) {
        // A HUBCRAFT command without a "start" property counts as a stop.
        const bool start =
            simulated.command->HasProperty("start") && simulated.command->Item("start").AsBool();
        if (start) {
            // Only the first busy annex starts the particles. Two starts take the count 0, 1, 2;
            // the first stop brings it to 1 and the particles go on, the second stops them and
            // brings it to 0.
            if (building->BusyAnnexCount() == 0) {
                Simulation* world = &simulation;
                Simulated* self = &simulated;
                // Both captures are plain pointers, so the world and the building must outlive the
                // waiting step.
                simulated.AddSimulateOnce(kEnableParticles,
                                          [world, self] { self->EnableParticles(*world, true); });
            }
            building->SetBusyAnnexCount(building->BusyAnnexCount() + 1);
        } else {
            if (building->BusyAnnexCount() == 1) StopProductionParticles(simulation, simulated);
            // A stop without a matching start leaves the count at 0 instead of making it negative.
            if (building->BusyAnnexCount() >= 1)
                building->SetBusyAnnexCount(building->BusyAnnexCount() - 1);
        }
    }
    // With a bonus waiting, the entry ends here, without production, selection or controls. The
    // annex count is settled above this point, so a start or stop that arrived with the entry is
    // not lost.
    if (const std::optional<int32_t> source = MatchBonusSource(simulation, simulated)) {
        simulation.Router().Send(
            BonusRewardCommand::Create(simulated.Id(), simulated.Id(), *source));
        simulated.command = nullptr;
        return;
    }
    TryProduce(simulation, simulated);
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    // Setup hands null controls to SetInteractions, so the controls are pushed after it.
    Setup(simulated, simulation);
    UpdateControls(simulation, simulated);
}

void Building::ActiveState::Setup(Simulated& simulated, Simulation& simulation) {
    town::InteractionState& interaction = simulated.InteractionState();
    interaction.SetInteractions(true, true, false, false, nullptr, nullptr);
    const auto building = simulated.GetEntity<BuildingEntity>();
    TransitionService* transitions = ServiceOf<&GameServices::transitions>(simulation);
    // Crafting is tested before vending, so a building with both opens its recipes.
    if (building->CanCraft() && transitions) {
        interaction.SetSelectedTransition(transitions->BrowseRecipesTransition(simulated));
    } else if (building->CanVend() && transitions) {
        // The test after this one repeats both conditions because the first two also fail without
        // a transition service. A craft building then gets no transition, but no namebar or plain
        // selection either.
        interaction.SetSelectedTransition(transitions->VendingTransition(simulated));
    } else if (!building->CanCraft() && !building->CanVend()) {
        interaction.SetIsSelectable(true);
        simulated.m_pNamebarMixinArgs.m_bHasNamebar = true;
        simulated.m_pNamebarMixinArgs.m_sName =
            Language::Get(simulated.Entity()->Name().value_or(""));
        simulated.m_pNamebarMixinArgs.m_bCheckForTaskCharacters = true;
    }
    std::optional<std::string> shown;
    if (TaskService* tasks = ServiceOf<&GameServices::tasks>(simulation))
        shown = tasks->TaskDisplayState(simulated.Id(), kDefault);
    // The default look is used when there is no task service or no task shows a state of its own.
    simulated.DisplayState(shown ? *shown : std::string(kDefault));
    if (simulated.ThoughtDisplayController())
        simulated.DisplayThoughtState(std::nullopt, simulation);
}

void Building::ActiveState::UpdateControls(Simulation& simulation, Simulated& simulated) {
    // A refresh replaces the set this state pushed before instead of stacking another one.
    BuildingEditControls::PushInPlaceOfOwn(simulated, kActiveControls,
                                           BuildingEditControls::Build(simulation, simulated));
}

bool Building::ActiveState::Simulate(Simulation& /*simulation*/, Simulated& simulated,
                                     Session& /*session*/) {
    RequireBuilding(simulated, "Simulate");
    // Runs at each step while an annex is busy, so the particle step registered on entry takes
    // effect here and not in Enter.
    if (simulated.GetEntity<BuildingEntity>()->BusyAnnexCount() > 0) simulated.SimulateOnce();
    return false;
}

void Building::ActiveState::Leave(Simulation& simulation, Simulated& simulated) {
    RequireBuilding(simulated, "Active Leave");
    // With an annex still busy the particles go on after the state is left; only an idle building
    // clears them.
    if (simulated.GetEntity<BuildingEntity>()->BusyAnnexCount() == 0)
        StopProductionParticles(simulation, simulated);
}

// Does not produce anything itself: the building gets a command to do so, and one without periodic
// production gets none.
void Building::ActiveState::TryProduce(Simulation& simulation, Simulated& building) {
    if (building.HasEntity<PeriodicProductionDecorator>())
        simulation.Router().Send(ProduceCommand::Create(building.Id(), building.Id()));
}

}  // namespace town
