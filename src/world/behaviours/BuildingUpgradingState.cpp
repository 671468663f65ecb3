/*
 * Runs a building's upgrade from its first second to its reward, either by waiting or by a paid
 * rush. Enter fixes the end time on the entity, queues the completion command and, while time
 * remains, puts up the timebar and the rush offer. Leave pays the reward and records the
 * completion. A rush goes from the offer's callback through Rush to FinishNow, which raises the
 * level itself and puts the building into "inactive". The end time on the entity ties these paths
 * together: the timebar, the price and the check for a late answer all rest on it.
 */
#include "world/behaviours/BuildingUpgradingState.h"

#include <memory>
#include <optional>
#include <string>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "presentation/IDisplayController.h"
#include "world/behaviours/BuildingConstructionStates.h"
#include "world/behaviours/BuildingReports.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ReturnCommand.h"
#include "world/simulation/commands/UpgradeCompleteCommand.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town {

using Building = Simulated::Building;

namespace {

// Stash and sell disabled with their texts, then reject: an upgrade cannot be moved or turned.
ControlSetPtr UpgradeControls(Simulation& simulation, Simulated& simulated) {
    // Without a selection service the caller gets an empty set, not null; single controls that
    // come back null are left out.
    auto controls = std::make_shared<ControlSet>();
    SelectionService* selection = ServiceOf<&GameServices::selection>(simulation);
    if (!selection) return controls;
    for (SelectionService::ControlPtr control :
         {selection->StashControl(simulated, false, "!!CANNOT_STOW_CONSTRUCTING"),
          selection->SellControl(simulated, false, "!!CANNOT_SELL_CONSTRUCTING"),
          selection->RejectControl()})
        if (control) controls->push_back(std::move(control));
    return controls;
}

}  // namespace

void Building::UpgradingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.AddScaffolding(simulation);
    simulated.AddFence(simulation);
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(false);
    simulated.InteractionState().SetInteractions(true, true, true, false, nullptr,
                                                 UpgradeControls(simulation, simulated));
    simulated.SetUseFootprintIntersection(true);

    auto erectable = simulated.GetEntity<ErectableDecorator>();
    const uint64_t now = MVUtils::EpochTime();
    const uint64_t upgradeTime = erectable->UpgradeTime();
    // Set only when absent, so entering again resumes the same upgrade. With an upgrade time of
    // 600, a first entry at 1000 fixes the end at 1600; a second entry at 1200 keeps 1600 and
    // waits 400 more.
    if (!erectable->UpgradeCompleteTime()) erectable->SetUpgradeCompleteTime(now + upgradeTime);
    const uint64_t complete = *erectable->UpgradeCompleteTime();
    // The building is both sender and receiver, the same pair FinishNow uses to cancel this
    // command.
    const CommandPtr done = UpgradeCompleteCommand::Create(simulated.Id(), simulated.Id());
    // When the end is exactly now, the command goes out without delay and neither timebar nor rush
    // offer is made.
    if (complete == now) {
        simulation.Router().Send(done);
    } else {
        // A complete time already past wraps round to a command due at once.
        simulation.Router().Send(done, complete - now);
        // The times are unsigned, so the comparison must come before the subtraction; an end
        // already past gives 0 instead of a huge number.
        erectable->SetRaisingTimeRemaining(complete > now ? static_cast<double>(complete - now)
                                                          : 0.0);
        // An upgrade that takes no time has no span to show or to prorate a price over.
        if (upgradeTime != 0) {
            const std::string name = simulated.Entity()->Name().value_or("");
            const CostPtr rushCost = erectable->BuildRushCost();
            Simulated::TimebarMixinArgs& timebar = simulated.timebarMixinArgs;
            timebar.hasTimebar = true;
            timebar.description = Language::Get(name);
            timebar.completeTime = complete;
            timebar.totalTime = upgradeTime;
            timebar.duration = static_cast<float>(upgradeTime);
            timebar.rushCost = rushCost;
            simulated.m_pNamebarMixinArgs.m_bHasNamebar = false;

            // Derived from the end rather than taken from now, so a later entry keeps the original
            // span: an end of 1600 with a time of 600 starts at 1000 even when entered at 1200.
            const uint64_t start = complete - upgradeTime;
            const Identity id = simulated.Id();
            // The offer outlives this call and this upgrade: it finds the building again through
            // the session, and acts only while the same upgrade (this state, this end) still runs.
            auto withUpgrade = [this, id, complete](Session& session, auto&& action) {
                Simulation* world = WorldOf(session);
                Simulated* building = world ? world->FindSimulated(id) : nullptr;
                // The end time is compared as well as the state, because a later upgrade of the
                // same building can run in this same state object. An end time that is not set
                // compares unequal and also refuses the action.
                if (!building || building->Action() != this ||
                    building->GetEntity<ErectableDecorator>()->UpgradeCompleteTime() != complete)
                    return false;
                action(*world, *building);
                return true;
            };
            // Captures the price and span by value, so the offer can be priced for any moment
            // without the building.
            auto cost = [rushCost, start, complete](uint64_t time) {
                return Cost::Prorate(rushCost, start, complete, time);
            };
            auto execute = [this, withUpgrade, cost, id](Session& session) {
                // Finishing withdraws this very offer; it is held until its work is done.
                std::shared_ptr<Simulated::RushParameters> offer;
                const bool running =
                    withUpgrade(session, [&](Simulation& world, Simulated& building) {
                        offer = building.rushParameters;
                        // Priced before Rush changes the building, and used only for the report.
                        // Rush works out the cost it charges from the entity.
                        const CostPtr paid = cost(MVUtils::EpochTime());
                        Rush(session, building);
                        BuildingReports::RushConfirmed(world, building, paid,
                                                       building.Entity()->Name().value_or(""),
                                                       "construction");
                    });
                if (!running)
                    MVUtils::WarningLog("Building.UpgradingState.Rush - the upgrade of " +
                                        id.Describe() + " is over; the late rush is dropped");
            };
            auto log = [this, withUpgrade](Session& session, const CostPtr& offered,
                                           bool canAfford) {
                withUpgrade(session, [&](Simulation&, Simulated& building) {
                    LogRush(session, building, offered, canAfford);
                });
            };
            const std::shared_ptr<IDisplayController>& display = simulated.DisplayController();
            // Without a display controller the offer is placed at the building's ground position,
            // expanded to three dimensions.
            const platform::Vector3 shownAt =
                display ? display->Position() : MVUtils::ExpandVector(simulated.Position());
            // Declining the offer does nothing, so the upgrade just runs on.
            simulated.rushParameters = std::make_shared<Simulated::RushParameters>(
                execute, [](Session&) {}, cost,
                Language::Get("!!RUSH_BUILD") + " " +
                    simulated.Entity()->BlueprintName().value_or(""),
                simulated.Entity()->DefinitionId(), log,
                simulation.ScreenPositionFromWorldPosition(shownAt));
        }
    }
    simulated.EnableAnimateAction(true);
}

bool Building::UpgradingState::Simulate(Simulation&, Simulated& simulated, Session&) {
    simulated.SimulateOnce();
    return false;
}

platform::Vector3 Building::UpgradingState::Animate(Simulation& simulation, Simulated& simulated) {
    const platform::Vector3 still(0.0f, 0.0f, 0.0f);
    auto erectable = simulated.GetEntity<ErectableDecorator>();
    // A building with no erection time shows no work animation.
    if (erectable->ErectionTime() == 0) return still;
    const float a = ErectingState::CountDown(simulated, erectable->UpgradeTime());
    ErectingState::ShowWork(simulation, simulated, a);
    return still;
}

// The reward is generated first, then dropped at the building, then recorded, because the record
// needs the id of a drop that already exists.
void Building::UpgradingState::Leave(Simulation& simulation, Simulated& simulated) {
    ErectingState::EndWork(simulation, simulated);
    simulated.rushParameters = nullptr;
    RewardPtr reward;
    if (const RewardDefinitionPtr definition =
            simulated.GetEntity<ErectableDecorator>()->UpgradeReward())
        reward = definition->GenerateReward(simulation, false);
    RewardDropService::DropIds drops;
    // Called even when no reward is defined, in which case the reward passed is null.
    if (RewardDropService* dropper = ServiceOf<&GameServices::rewardDrops>(simulation))
        drops = dropper->GenerateRewardDrops(reward, simulation, simulated, MVUtils::EpochTime());
    // Logged but not fatal: the completion below is still recorded, with a null reward so that the
    // record does not name one that was never dropped.
    if (!drops) MVUtils::ErrorLog("Building.UpgradingState.Leave - dropResults is null");
    std::optional<Identity> dropId;
    if (drops && !drops->empty()) dropId = drops->back();
    // Recorded with or without a reward: the level rises only through this record.
    if (BuildingRecordService* records = ServiceOf<&GameServices::buildingRecords>(simulation))
        records->RecordUpgradeComplete(simulation, simulated, drops ? reward : nullptr, dropId);
}

void Building::UpgradingState::Rush(Session& session, Simulated& simulated) {
    Simulation* world = WorldOf(session);
    if (!world) return;
    auto erectable = simulated.GetEntity<ErectableDecorator>();
    const uint64_t now = MVUtils::EpochTime();
    const uint64_t complete = erectable->UpgradeCompleteTime().value_or(now);
    // Must be worked out before FinishNow, which overwrites the end time with now. For an end of
    // 1600 and a time of 600 the span is 1000 to 1600, matching the offer's. If no end is set, now
    // stands in for it.
    const CostPtr cost = Cost::Prorate(erectable->BuildRushCost(),
                                       complete - erectable->UpgradeTime(), complete, now);

    FinishNow(*world, simulated, [&](int32_t level) {
        if (BuildingRecordService* records = ServiceOf<&GameServices::buildingRecords>(*world))
            records->SaveUpgradeRush(*world, simulated, cost, level);
    });
}

// Expects a building with an ErectableDecorator. The end time and level are updated before save
// and the report run, so both see the finished upgrade.
void Building::UpgradingState::FinishNow(Simulation& simulation, Simulated& building,
                                         const std::function<void(int32_t level)>& save) {
    auto erectable = building.GetEntity<ErectableDecorator>();
    const uint64_t now = MVUtils::EpochTime();
    building.ClearPendingCommands();
    // The upgrade's own end would otherwise cut the next upgrade short.
    simulation.Router().CancelMatching(Command::TYPE::UPGRADE_COMPLETE, building.Id(),
                                       building.Id(), nullptr);
    building.timebarMixinArgs.hasTimebar = false;
    // Drops the building's hold on the offer, which may be the one whose callback is running; that
    // callback keeps its own reference for this reason.
    building.rushParameters = nullptr;
    building.RemoveScaffolding(simulation);
    building.RemoveFence(simulation);
    erectable->SetUpgradeCompleteTime(now);
    erectable->SetUpgradeFinishTime(now);
    erectable->IncrementUpgradeLevel();
    // Read after the increment, so save and the report receive the new level, or 0 if none is set.
    const int32_t level = erectable->UpgradeLevel().value_or(0);
    // An empty function is allowed and skips the saving.
    if (save) save(level);
    BuildingReports::Upgraded(simulation, building, level);

    if (const std::optional<Identity> worker = Employee(building)) {
        // The worker's old commands are cleared before RETURN is sent, so the clearing cannot
        // remove it. RETURN is sent even if the worker is not found here.
        if (Simulated* found = simulation.FindSimulated(*worker)) found->ClearPendingCommands();
        simulation.Router().Send(ReturnCommand::Create(building.Id(), *worker));
    }
    // The table lookup throws if "inactive" is missing, so that name must stay in the building
    // table.
    building.EnterInitialState(EntityManager::BuildingActions->at("inactive").get(), simulation);
    building.FirstAnimate(simulation);
}

void Building::UpgradingState::LogRush(Session& session, Simulated& simulated, const CostPtr& cost,
                                       bool canAfford) {
    // Without a world the offer goes unreported.
    if (Simulation* world = WorldOf(session))
        BuildingReports::RushOffered(*world, simulated, cost, canAfford, false);
}

}  // namespace town
