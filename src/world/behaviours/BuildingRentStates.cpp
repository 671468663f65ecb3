/*
 * Runs the rent cycle of a building: wait out the period, offer a rush, then pay when the building
 * leaves "produced". The product ready time on the PeriodicProductionDecorator ties the states
 * together: "producing" derives its delay, timebar and rush price from it, "produced" sets it one
 * period ahead, and a rush pulls it to the present. Collecting and rushing are both recorded with
 * that time. The rush offer can outlast the state that made it, so its callbacks look the building
 * up again by id.
 */
#include "world/behaviours/BuildingRentStates.h"

#include <memory>
#include <string>

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gui/toolkit/localization/Language.h"
#include "presentation/IDisplayController.h"
#include "services/sync/KXSettings.h"
#include "world/behaviours/BuildingEditControls.h"
#include "world/behaviours/BuildingReports.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/BonusRewardCommand.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/RushCommand.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town {

using Building = Simulated::Building;

namespace {

constexpr const char* kProducing = "producing";
constexpr const char* kProduced = "produced";

// Gives names to the last two flags of SetInteractions: "producing" is selectable and sends no
// click, "produced" is the reverse.
void SetEditInteractions(Simulation& simulation, Simulated& simulated, bool selectable,
                         bool sendsClick) {
    simulated.InteractionState().SetInteractions(
        true, true, selectable, sendsClick, nullptr,
        BuildingEditControls::Build(simulation, simulated));
}

void NameBar(Simulated& simulated, bool on) {
    simulated.m_pNamebarMixinArgs.m_bHasNamebar = on;
    // Switching off leaves the old name in place; only the flag hides it.
    if (!on) return;
    simulated.m_pNamebarMixinArgs.m_sName = Language::Get(simulated.Entity()->Name().value_or(""));
    simulated.m_pNamebarMixinArgs.m_bCheckForTaskCharacters = true;
}

// What the rent timebar says the building makes: rent, or the one resource (besides
// experience) of a product without gold.
std::string ProducingText(Simulation& simulation, const PeriodicProductionDecorator& production) {
    // A null product, a product without a summary and one without amounts all end at the plain
    // rent text.
    const RewardDefinitionPtr product = production.Product();
    const RewardPtr summary = product ? product->Summary() : nullptr;
    if (summary && summary->ResourceAmounts() &&
        summary->ResourceAmounts()->find(ResourceManager::SOFT_CURRENCY) ==
            summary->ResourceAmounts()->end()) {
        // The first resource other than experience, in the table's own order, names the product;
        // further ones are not mentioned. Experience with wood says wood, while experience alone
        // runs through the loop and falls to the rent text.
        for (const auto& [resource, amount] : *summary->ResourceAmounts()) {
            if (resource == ResourceManager::XP) continue;
            // The number stands in as the name when the resource is not in the table, so the text
            // is never left without one.
            std::string name = std::to_string(resource);
            if (simulation.resourceManager) {
                const auto& table = simulation.resourceManager->Resources();
                if (auto found = table.find(resource); found != table.end() && found->second)
                    name = found->second->Name();
            }
            return TextFormat::Format(Language::Get("!!TASKBAR_PRODUCING"),
                                      {Value(Language::Get(name))});
        }
    }
    return Language::Get("!!TASKBAR_PRODUCING_RENT");
}

}  // namespace

// --- "producing" --------------------------------------------------------------------------------

void Building::ProducingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    // A waiting bonus goes first. The return skips the complete command below as well as the
    // display, so no end of the period is scheduled on this entry.
    if (const TaskService* tasks = ServiceOf<&GameServices::tasks>(simulation)) {
        const std::vector<int32_t> sources =
            tasks->MatchBonusSourcesForTarget(simulation, simulated.Id());
        if (!sources.empty()) {
            simulation.Router().Send(
                BonusRewardCommand::Create(simulated.Id(), simulated.Id(), sources.front()));
            return;
        }
    }
    const auto production = simulated.GetEntity<PeriodicProductionDecorator>();
    const uint64_t ready = production->ProductReadyTime();
    const uint64_t now = MVUtils::EpochTime();
    // The times are unsigned, so a ready time already past must not be subtracted. Ready at 10000
    // and now 9100 gives 900; now 10500 gives 0, and the complete command goes out without a wait.
    const uint64_t delay = now < ready ? ready - now : 0;
    if (KXSettings::ConsoleLoggingEnabled)
        MVUtils::DebugLog("Building(" + simulated.Id().Describe() + "):Producing. Ready in " +
                              std::to_string(delay) + " at " + std::to_string(ready),
                          MVUtils::LogFilter::Buildings);
    simulated.SetSimulatedQueryable(true);
    Building::ShowWithTask(simulation, simulated, kProducing);
    simulated.DisplayThoughtState(std::nullopt, simulation);
    UpdateControls(simulation, simulated);

    const std::string text = ProducingText(simulation, *production);
    const uint64_t period = production->RentProductionTime();
    // Rushable rent shows the timebar and other rent the name bar. Each branch switches the other
    // bar off, so the two do not show together.
    if (production->RentRushable()) {
        Simulated::TimebarMixinArgs& bar = simulated.timebarMixinArgs;
        bar.hasTimebar = true;
        // Title and production text travel in one string, split by the bar sign.
        bar.description =
            Language::Get(simulated.Invariable().Item("name").AsString()) + "|" + text;
        bar.completeTime = ready;
        bar.totalTime = period;
        bar.duration = production->RentTimerDuration();
        bar.rushCost = production->RentRushCost();
        bar.m_bCheckForTaskCharacters = true;
        NameBar(simulated, false);
    } else {
        NameBar(simulated, true);
        simulated.timebarMixinArgs.hasTimebar = false;
    }

    // The period is counted back from its end, as only the ready time is stored: ready at 10000
    // with a period of 3600 started at 6400. The rush price is prorated between these two times.
    const uint64_t start = ready - period;
    const CostPtr fullCost = production->RentRushCost();
    const std::string blueprint = simulated.Entity()->BlueprintName().value_or("");
    Simulated* self = &simulated;
    ProducingState* state = this;
    platform::Vector2 screen;
    // Without a display controller the offer keeps the default screen position.
    if (simulated.DisplayController())
        screen =
            simulation.ScreenPositionFromWorldPosition(simulated.DisplayController()->Position());
    // The callbacks capture the cost and the times by value, and the building by id. They do not
    // follow later changes of the ready time, so each entry into this state has to make a new
    // offer.
    simulated.rushParameters = std::make_shared<Simulated::RushParameters>(
        // The offer outlives this call: it finds the building again through the session's world.
        [state, id = simulated.Id(), fullCost, start, ready](Session& session) {
            Simulated* building = BuildingReports::FindLive(session, id);
            if (!building) return;
            state->Rush(session, *building);
            if (Simulation* world = WorldOf(session))
                BuildingReports::RushConfirmed(
                    *world, *building, Cost::Prorate(fullCost, start, ready, MVUtils::EpochTime()),
                    "rent_collected_" + building->Entity()->Name().value_or(""), "rent");
        },
        [](Session&) {},
        [fullCost, start, ready](uint64_t time) {
            // The price is worked out for the time asked about, so an offer that stays open can
            // show it changing. The confirmation above prorates again for its own moment.
            return Cost::Prorate(fullCost, start, ready, time);
        },
        Language::Get("!!RUSH_RENT") + " " + blueprint, simulated.Entity()->DefinitionId(),
        [state, id = simulated.Id()](Session& session, const CostPtr& cost, bool canAfford) {
            // A building that is gone by then is not logged.
            if (Simulated* building = BuildingReports::FindLive(session, id))
                state->LogRush(session, *building, cost, canAfford);
        },
        screen);

    Simulation* world = &simulation;
    // Queued for the first step and dropped by Leave if that step never comes.
    simulated.AddSimulateOnce(Simulated::ENABLE_PARTICLES,
                              [world, self] { self->EnableParticles(*world, true); });
    // The period ends by this delayed command; Simulate itself does not watch the time.
    simulation.Router().Send(CompleteCommand::Create(simulated.Id(), simulated.Id()), delay);
}

bool Building::ProducingState::Simulate(Simulation&, Simulated& simulated, Session&) {
    simulated.SimulateOnce();
    return false;
}

void Building::ProducingState::Leave(Simulation& simulation, Simulated& simulated) {
    // Cleared before the particles are switched off, so a queued start cannot undo that later.
    simulated.ClearSimulateOnce();
    simulated.EnableParticles(simulation, false);
    simulated.timebarMixinArgs.hasTimebar = false;
    simulated.m_pNamebarMixinArgs.m_bHasNamebar = false;
}

void Building::ProducingState::UpdateControls(Simulation& simulation, Simulated& simulated) {
    SetEditInteractions(simulation, simulated, true, false);
}

void Building::ProducingState::Rush(Session& session, Simulated& simulated) {
    Simulation* world = WorldOf(session);
    // Only asks for the rush. The ready time and the cost are handled in "rushingproduct" once the
    // machine takes the command.
    if (world) world->Router().Send(RushCommand::Create(simulated.Id()));
}

void Building::ProducingState::LogRush(Session& session, Simulated& simulated, const CostPtr& cost,
                                       bool canAfford) {
    if (Simulation* world = WorldOf(session))
        BuildingReports::RushOffered(*world, simulated, cost, canAfford, true);
}

// --- "produced" ---------------------------------------------------------------------------------

void Building::ProducedState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    Setup(simulation, simulated);
    // Setup touches the display alone and the controls come from here, so the controls can be
    // refreshed without showing the state anew.
    UpdateControls(simulation, simulated);
}

void Building::ProducedState::Setup(Simulation& simulation, Simulated& simulated) {
    Building::ShowWithTask(simulation, simulated, kProduced);
    simulated.DisplayThoughtState(std::string(kProduced), simulation);
    simulated.simFlags |= Simulated::FIRST_ANIMATE;
}

void Building::ProducedState::UpdateControls(Simulation& simulation, Simulated& simulated) {
    SetEditInteractions(simulation, simulated, false, true);
}

bool Building::ProducedState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Building::ProducedState::Leave(Simulation& simulation, Simulated& simulated) {
    // The next period starts now, before the rent is paid out.
    const auto production = simulated.GetEntity<PeriodicProductionDecorator>();
    // SpawnDrops hands this time to the rent record, so it has to be set first. Collecting at
    // 10000 with a period of 3600 makes the next rent ready at 13600; time spent waiting for the
    // tap is not made up.
    production->SetProductReadyTime(MVUtils::EpochTime() + production->RentProductionTime());
    SpawnDrops(simulation, simulated);
}

void Building::ProducedState::SpawnDrops(Simulation& simulation, Simulated& simulated) {
    // Generated once and passed on, so the drops, the record and the report all speak of the same
    // reward.
    const RewardPtr reward = GetReward(simulation, simulated);
    RewardDropService::DropIds drops;
    if (RewardDropService* dropper = ServiceOf<&GameServices::rewardDrops>(simulation))
        drops = dropper->GenerateRewardDrops(reward, simulation, simulated, MVUtils::EpochTime());
    if (!drops) MVUtils::ErrorLog("Building.ProducedState.SpawnDrops - dropResults is null");
    std::optional<Identity> dropId;
    // Missing drops and an empty list both leave the id unset, but only missing drops turn the
    // recorded reward into null and skip the report, the sound and the effect.
    if (drops && !drops->empty()) dropId = drops->back();
    // Recorded also without drops, so the saved rent time follows the running world.
    if (BuildingRecordService* records = ServiceOf<&GameServices::buildingRecords>(simulation))
        records->RecordCollectRent(
            simulation, simulated, drops ? reward : nullptr,
            simulated.GetEntity<PeriodicProductionDecorator>()->ProductReadyTime(), dropId);
    if (!drops) return;
    BuildingReports::RentCollected(simulation, simulated, reward);
    BuildingReports::PlaySound(simulation, "PopResourceBubble");
    BuildingReports::PlayEffect(simulation, "Prefabs/FX/Fx_Bubble_Pop",
                                simulated.rewardParticleSystemRequestDelegate);
}

RewardPtr Building::ProducedState::GetReward(Simulation& simulation, Simulated& simulated) {
    const RewardDefinitionPtr product =
        simulated.GetEntity<PeriodicProductionDecorator>()->Product();
    // A building without a product gives a null reward, which SpawnDrops passes on as it is.
    return product ? product->GenerateReward(simulation, true, false) : nullptr;
}

// --- "rushingproduct" ---------------------------------------------------------------------------

void Building::RushingProductState::Enter(Simulation& simulation, Simulated& simulated) {
    const auto production = simulated.GetEntity<PeriodicProductionDecorator>();
    // Needs the old ready time, so it comes before the time is moved to now. Afterwards the share
    // of the period still to run could no longer be worked out.
    simulated.CalculateRushCompletionPercent(production->ProductReadyTime(),
                                             production->RentProductionTime());
    production->SetProductReadyTime(MVUtils::EpochTime());
    // The common rush steps run last and so find the period already over.
    RushingSomething::Enter(simulation, simulated);
}

void Building::RushingProductState::Leave(Simulation& simulation, Simulated& simulated) {
    const auto production = simulated.GetEntity<PeriodicProductionDecorator>();
    // A new Cost takes the sum because Prorate scales in place; the decorator's rush cost is
    // needed in full for the next period.
    CostPtr cost = Cost::Add(std::make_shared<Cost>(), production->RentRushCost());
    // Worked out in Enter from the ready time before the rush, and kept in the building's
    // variables until now.
    const Value& percent = simulated.Variable().Item(Simulated::RUSH_PERCENT);
    cost->Prorate(static_cast<float>(percent.NumberAsDouble()));
    // The ready time recorded here is the moment Enter set, not the end the period had before the
    // rush.
    if (BuildingRecordService* records = ServiceOf<&GameServices::buildingRecords>(simulation))
        records->RecordRushRent(simulation, simulated, cost, production->ProductReadyTime());
}

CostPtr Building::RushingProductState::GetRushCost(Simulation& simulation, Simulated& simulated) {
    (void)simulation;
    // The full price for the whole period; this method does no prorating of its own.
    return simulated.GetEntity<PeriodicProductionDecorator>()->RentRushCost();
}

}  // namespace town
