/*
 * Runs the life of a debris object, from bought land through a timed or rushed clearing to the
 * payout and its removal from the world. Loading picks the starting state from the purchase flag
 * and the stored end time. From there the states mostly steer themselves by sending complete,
 * abort and rush commands through the simulation's router. The state objects are shared, so
 * whatever concerns one debris is kept in its decorators, variables and rush parameters. The
 * stored end time is the common thread: clearing sets it, the rush prices from it and then
 * overwrites it, and loading compares it with the clock.
 */
#include "world/behaviours/SimulatedDebris.h"

#include <algorithm>
#include <string>

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"
#include "presentation/IDisplayController.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "world/behaviours/BuildingReports.h"
#include "world/behaviours/KindLoad.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/AbortCommand.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/RushCommand.h"
#include "world/simulation/entities/ClearableDecorator.h"
#include "world/simulation/entities/PurchasableDecorator.h"

namespace town {

using Debris = Simulated::Debris;

// The debris state classes declare no instance fields of their own. One added here would be shared
// by every debris in that state, so per-debris data belongs in the Simulated or its entity.
const std::shared_ptr<Debris::UnpurchasedState> Debris::Unpurchased =
    std::make_shared<Debris::UnpurchasedState>();
const std::shared_ptr<Debris::InactiveState> Debris::Inactive =
    std::make_shared<Debris::InactiveState>();
const std::shared_ptr<Debris::ClearingState> Debris::Clearing =
    std::make_shared<Debris::ClearingState>();
const std::shared_ptr<Debris::ClearingMoreInfoState> Debris::ClearingMoreInfo =
    std::make_shared<Debris::ClearingMoreInfoState>();
const std::shared_ptr<Debris::PrimingRushState> Debris::PrimingRush =
    std::make_shared<Debris::PrimingRushState>();
const std::shared_ptr<Debris::RushingClearingState> Debris::RushingClearing =
    std::make_shared<Debris::RushingClearingState>();
const std::shared_ptr<Debris::DeletingState> Debris::Deleting =
    std::make_shared<Debris::DeletingState>();
const std::shared_ptr<Debris::DeletedState> Debris::Deleted =
    std::make_shared<Debris::DeletedState>();

namespace {

// The anchor of the item bubble that carries the time left.
constexpr const char* kClockAnchor = "BN_CLOCK_TIME";

// The callers use the result without a null check, so an entity driven by these states must carry
// a ClearableDecorator.
std::shared_ptr<ClearableDecorator> Clearable(Simulated& simulated) {
    return simulated.GetEntity<ClearableDecorator>();
}

// The command itself names its receiver, so the caller must build it with the debris's own id. The
// delay is in seconds, and 0 means no wait.
void SendToSelf(Simulation& simulation, CommandPtr command, uint64_t delay) {
    simulation.Router().Send(std::move(command), delay);
}

// Matches only commands of this type with the debris as both sender and receiver; the same type
// sent by another object stays queued.
void CancelToSelf(Simulation& simulation, Simulated& simulated, Command::TYPE type) {
    simulation.Router().CancelMatching(type, simulated.Id(), simulated.Id(), nullptr);
}

// The clearing states' exit: no run-once callbacks, no timebar, no interactions.
void LeaveClearing(Simulated& simulated) {
    // Interactions are left blank here, so the state entered next has to set up its own.
    simulated.ClearSimulateOnce();
    simulated.timebarMixinArgs.hasTimebar = false;
    simulated.InteractionState().Clear();
}

// Gives a default-constructed vector when there is no display controller to take a position from.
platform::Vector2 ScreenPositionOf(Simulation& simulation,
                                   const std::shared_ptr<IDisplayController>& display) {
    if (!display) return platform::Vector2();
    return simulation.ScreenPositionFromWorldPosition(display->Position());
}

}  // namespace

// --- Load ---------------------------------------------------------------------------------------

std::shared_ptr<Simulated> Debris::Load(const EntityPtr& debrisEntity, Simulation& simulation,
                                        float x, float y, uint64_t utcNow) {
    // The purchase check comes first, so unbought land gives "unpurchased" even when an end time
    // is stored. Otherwise the end time decides, and the exact second counts as due: with an end
    // of 1000, utcNow 999 gives "clearing" and utcNow 1000 gives "deleting". Without an end time
    // the state stays "inactive".
    const char* state = "inactive";
    const std::optional<uint64_t> complete =
        debrisEntity->GetDecorator<ClearableDecorator>()->ClearCompleteTime();
    if (!debrisEntity->GetDecorator<PurchasableDecorator>()->Purchased())
        state = "unpurchased";
    else if (complete)
        state = utcNow >= *complete ? "deleting" : "clearing";
    const platform::Vector2 position(x, y);
    return KindLoad::Place(debrisEntity, simulation, *EntityManager::DebrisActions, state,
                           position);
}

// --- "unpurchased" ------------------------------------------------------------------------------

void Debris::UnpurchasedState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    Setup(simulation, simulated);
}

void Debris::UnpurchasedState::Setup(Simulation&, Simulated& simulated) {
    simulated.InteractionState().Clear();
    simulated.DisplayState(std::string("inactive"));
}

bool Debris::UnpurchasedState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    const DebugSwitchService* debug = ServiceOf<&GameServices::debugSwitches>(simulation);
    // Asked again at each step, so the debris follows the debug switch while it stays in this
    // state. Without the service it is not selectable.
    simulated.InteractionState().SetIsSelectable(debug && debug->FreePlacement(simulation));
    return false;
}

void Debris::UnpurchasedState::Leave(Simulation&, Simulated& simulated) {
    // Leaving the state is what marks the land as bought, whatever caused the exit. A later Load
    // then no longer chooses "unpurchased".
    simulated.GetEntity<PurchasableDecorator>()->SetPurchased(true);
    simulated.DisplayState(std::string("default"));
}

// --- "inactive" ---------------------------------------------------------------------------------

void Debris::InactiveState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    Setup(simulation, simulated);
}

void Debris::InactiveState::Setup(Simulation& simulation, Simulated& simulated) {
    simulated.DisplayState(std::string("inactive"));
    auto controls = std::make_shared<ControlSet>();
    // Without a selection service the list stays empty but is still passed on, so the debris keeps
    // its interactions and merely lacks the control.
    if (SelectionService* selection = ServiceOf<&GameServices::selection>(simulation))
        controls->push_back(selection->ClearDebrisControl(simulated));
    simulated.InteractionState().SetInteractions(false, false, true, false, nullptr, controls);
}

bool Debris::InactiveState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Debris::InactiveState::Leave(Simulation&, Simulated& simulated) {
    simulated.DisplayState(std::string("default"));
}

// --- "clearing" and "confirming_rush" -----------------------------------------------------------

void Debris::ClearingState::Enter(Simulation& simulation, Simulated& simulated) {
    const auto clearable = Clearable(simulated);
    const uint64_t now = MVUtils::EpochTime();
    const std::optional<uint64_t> complete = clearable->ClearCompleteTime();
    // This state is entered again after the rush offer, when the earlier COMPLETE may still be
    // queued. Dropping it first keeps a single timer per debris; otherwise a leftover could arrive
    // in a later state.
    CancelToSelf(simulation, simulated, Command::TYPE::COMPLETE);
    // A clearing already under way is not restarted: only the time still left is scheduled, and
    // the start sound is not played again.
    if (clearable->HasStartedClearing() && complete) {
        SendToSelf(simulation, CompleteCommand::Create(simulated.Id(), simulated.Id()),
                   clearable->RemainingTime(now));
    } else {
        // Not started, or started with an empty time that nothing can be counted from: the
        // clearing starts afresh.
        BuildingReports::PlaySound(simulation, "StartDebrisClearing");
        // The end is stored as an absolute time, which lets re-entry and Load work out what is
        // left. For example, at 1000 with a clear time of 60, the end becomes 1060 and COMPLETE is
        // sent with a delay of 60.
        clearable->SetClearCompleteTime(now + clearable->ClearTime());
        SendToSelf(simulation, CompleteCommand::Create(simulated.Id(), simulated.Id()),
                   clearable->ClearTime());
    }
    simulated.command = nullptr;
    Setup(simulation, simulated);
}

// Touches only display, interactions and flags, never the end time or the router, so running it
// again does not disturb the timer.
void Debris::ClearingState::Setup(Simulation& simulation, Simulated& simulated) {
    simulated.DisplayState(std::string("clearing"));
    simulated.DisplayThoughtState(std::string("clearing"), simulation);
    simulated.InteractionState().SetInteractions(false, false, true, true, nullptr, nullptr);
    // Or-ed in, so that the other simulation flags survive.
    simulated.simFlags |= Simulated::FIRST_ANIMATE;
}

bool Debris::ClearingState::Simulate(Simulation&, Simulated& simulated, Session&) {
    // Runs the pending run-once callbacks; whatever is still registered when the state ends is
    // dropped by LeaveClearing.
    simulated.SimulateOnce();
    return false;
}

void Debris::ClearingState::Leave(Simulation&, Simulated& simulated) { LeaveClearing(simulated); }

// --- "clearing_more" ----------------------------------------------------------------------------

uint64_t Debris::ClearingMoreInfoState::CalculateRemainingTime(Simulated& simulated) {
    // Counted from the current clock at each call, so the label and the auto-close delay need no
    // counter of their own.
    return Clearable(simulated)->RemainingTime(MVUtils::EpochTime());
}

// The COMPLETE scheduled by the clearing state is deliberately not cancelled here: the clearing
// goes on while the view is open. Only the ABORT sent at the end belongs to this view.
void Debris::ClearingMoreInfoState::Enter(Simulation& simulation, Simulated& simulated) {
    BuildingReports::PlaySound(simulation, "StartDebrisClearing");
    MVUtils::DebugLog("Debris(" + simulated.Id().Describe() + "):ClearingMoreInfo. Ready in " +
                      std::to_string(Clearable(simulated)->ClearTime()));
    simulated.command = nullptr;
    simulated.DisplayState(std::string("clearing_more_info"));
    simulated.DisplayThoughtState(std::string("clearing_more_info"), simulation);
    simulated.InteractionState().SetInteractions(false, false, true, true, nullptr, nullptr);

    const auto& bubble = simulated.ThoughtItemBubbleDisplayController();
    if (auto label = simulated.DynamicThinkingLabel(); label && bubble) {
        bubble->AttachGUIElementToTarget(label.get(), kClockAnchor);
        // The label takes over the bubble's rotation so that both face the same way; the negative
        // x scale mirrors it horizontally.
        if (platform::Transform* from = bubble->Transform(); from && label->tform()) {
            label->tform()->SetRotation(from->rotation());
            label->tform()->SetLocalScale(platform::Vector3(-10.0f, 10.0f, -1.0f));
        }
    }
    if (auto button = simulated.ThinkingGhostButton()) {
        // The click handler keeps plain pointers to the world and the debris, so the button must
        // not outlive either. Leave removes the dynamic elements, which ends the button's use with
        // the view.
        Simulation* world = &simulation;
        Simulated* self = &simulated;
        button->AddClickEvent([world, self] {
            // While a whitelist is in force, the tap counts only if this debris is on it;
            // otherwise the tap does nothing.
            if (!world->Whitelisted() || world->CheckWhitelist(*self))
                world->Router().Send(RushCommand::Create(self->Id()));
        });
    }
    // The view closes at the end of the clearing if that comes before the limit: with 5 seconds
    // left the ABORT is due in 5, with 300 left it is due in 8.
    SendToSelf(simulation, AbortCommand::Create(simulated.Id(), simulated.Id()),
               std::min(CalculateRemainingTime(simulated), AUTO_CLOSE_SECONDS));
}

bool Debris::ClearingMoreInfoState::Simulate(Simulation& simulation, Simulated& simulated,
                                             Session&) {
    if (auto label = simulated.DynamicThinkingLabel())
        label->SetText(MVUtils::DurationToString(CalculateRemainingTime(simulated)));
    if (auto button = simulated.ThinkingGhostButton()) {
        // Detached first, so the position set below is not taken relative to a parent. The
        // bubble's world position is projected anew at each step, which keeps the button over it
        // when the view moves, and the collider is updated last so that the tap area matches the
        // new place.
        button->SetParent(nullptr);
        const platform::Vector2 screen =
            ScreenPositionOf(simulation, simulated.ThoughtItemBubbleDisplayController());
        button->SetPosition(screen.x, screen.y, 0.0f);
        button->UpdateCollider();
    }
    return false;
}

void Debris::ClearingMoreInfoState::Leave(Simulation& simulation, Simulated& simulated) {
    // The view can end before its auto-close is due, for instance by a rush. An ABORT left in the
    // queue would then reach a state it was not meant for.
    CancelToSelf(simulation, simulated, Command::TYPE::ABORT);
    // Puts the plain clearing look back before the extra elements go, so the "clearing_more_info"
    // display does not linger into the next state.
    simulated.DisplayState(std::string("clearing"));
    simulated.DisplayThoughtState(std::string("clearing"), simulation);
    simulated.RemoveDynamicThinkingElements();
    LeaveClearing(simulated);
}

// --- "priming_rush" -----------------------------------------------------------------------------

void Debris::PrimingRushState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    const auto clearable = Clearable(simulated);
    const uint64_t end = clearable->ClearCompleteTime().value_or(0);
    // The start is not stored but derived from the end: an end of 1060 and a clear time of 60 give
    // 1000. Start and end together are the span over which the rush cost is prorated.
    const uint64_t start = end - clearable->ClearTime();
    const CostPtr fullCost = clearable->ClearingRushCost();
    const int32_t did = simulated.Entity()->DefinitionId();
    const std::string name = simulated.Entity()->Name().value_or("");
    // The offer outlives this call: its answers name the debris by id, never by pointer.
    const Identity id = simulated.Id();
    // Holds, in order, the confirm answer, the cancel answer, the price for a given time, the
    // blueprint name and definition id, the rush log and the screen position of the offer. The
    // price is a function because time goes on while the offer is open; confirming therefore
    // prorates again at the moment of the answer.
    simulated.rushParameters = std::make_shared<Simulated::RushParameters>(
        [id, fullCost, start, end, did, name](Session& session) {
            Simulation* world = WorldOf(session);
            // The world is looked up through the session at the time of the answer; if there is
            // none, the answer is dropped. The rush is sent before the logging and does not depend
            // on world->game being set.
            if (!world) return;
            world->Router().Send(RushCommand::Create(id));
            if (world->game)
                AnalyticsWrapper::LogJellyConfirmation(
                    *world->game, did,
                    BuildingReports::PremiumAmount(
                        Cost::Prorate(fullCost, start, end, MVUtils::EpochTime())),
                    "Accelerate_" + name, "debris", "speedup", "debris", "confirm");
        },
        [id](Session& session) {
            if (Simulation* world = WorldOf(session))
                world->Router().Send(AbortCommand::Create(id, id));
        },
        [fullCost, start, end](uint64_t time) { return Cost::Prorate(fullCost, start, end, time); },
        simulated.Entity()->BlueprintName(), did,
        [id](Session& session, const CostPtr& cost, bool canAfford) {
            // The debris may have left the world by the time of this call; then nothing is logged.
            if (Simulated* debris = BuildingReports::FindLive(session, id))
                LogRush(session, *debris, cost, canAfford);
        },
        ScreenPositionOf(simulation, simulated.ThoughtDisplayController()));
}

bool Debris::PrimingRushState::Simulate(Simulation& simulation, Simulated& simulated,
                                        Session& session) {
    // The request carries the debris itself, whose rushParameters were filled in by Enter, so it
    // must not be posted earlier. The COMPLETE with no delay then moves the debris on without
    // waiting for the player's answer.
    if (MailboxService* mailbox = ServiceOf<&GameServices::mailbox>(simulation))
        mailbox->Post(session, "request_rush_sim", Value::FromObject(simulated.shared_from_this()),
                      true);
    SendToSelf(simulation, CompleteCommand::Create(simulated.Id(), simulated.Id()), 0);
    return false;
}

void Debris::PrimingRushState::LogRush(Session& session, Simulated& simulated, const CostPtr& cost,
                                       bool canAfford) {
    Simulation* world = WorldOf(session);
    if (!world || !world->analytics) return;
    world->analytics->LogRushClear(simulated.Entity()->BlueprintName().value_or(""),
                                   BuildingReports::PremiumAmount(cost), canAfford);
}

// --- "rushing" ----------------------------------------------------------------------------------

void Debris::RushingClearingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    const auto clearable = Clearable(simulated);
    // Must come before the end time is overwritten below: the completion share is worked out from
    // the original end and the full clear time.
    simulated.CalculateRushCompletionPercent(clearable->ClearCompleteTime().value_or(0),
                                             clearable->ClearTime());
    clearable->SetClearCompleteTime(MVUtils::EpochTime());
    RushingSomething::Enter(simulation, simulated);
}

void Debris::RushingClearingState::Leave(Simulation& simulation, Simulated& simulated) {
    const auto clearable = Clearable(simulated);
    // Summed into a new Cost because Prorate works in place; the decorator's full rush cost is not
    // the object being scaled.
    CostPtr cost = Cost::Add(std::make_shared<Cost>(), clearable->ClearingRushCost());
    const Value& percent = simulated.Variable().Item(Simulated::RUSH_PERCENT);
    cost->Prorate(static_cast<float>(percent.NumberAsDouble()));
    // The end time recorded is the moment of the rush, as set by Enter, not the end first planned.
    if (BuildingRecordService* records = ServiceOf<&GameServices::buildingRecords>(simulation))
        records->RecordRushDebris(simulation, simulated, cost,
                                  clearable->ClearCompleteTime().value_or(0));
}

CostPtr Debris::RushingClearingState::GetRushCost(Simulation&, Simulated& simulated) {
    // The full cost, not prorated; the share for the time left is applied separately in Leave.
    return Clearable(simulated)->ClearingRushCost();
}

// --- "deleting" ---------------------------------------------------------------------------------

void Debris::DeletingState::Enter(Simulation& simulation, Simulated& simulated) {
    Setup(simulation, simulated);
}

void Debris::DeletingState::Setup(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.InteractionState().SetInteractions(false, false, false, true, nullptr, nullptr);
    simulated.DisplayState(std::string("deleting"));
    // Both the reward and its summary may be missing; the bubble is then shown without a reward
    // icon.
    const RewardDefinitionPtr reward = Clearable(simulated)->ClearingReward();
    const RewardPtr summary = reward ? reward->Summary() : nullptr;
    simulated.DisplayThoughtState(summary ? summary->ThoughtIcon() : std::nullopt,
                                  std::string("deleting"), simulation);
    simulated.simFlags |= Simulated::FIRST_ANIMATE;
}

// Nothing is scheduled in this state, so the debris waits here until a command from elsewhere
// moves it on.
bool Debris::DeletingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Debris::DeletingState::Leave(Simulation& simulation, Simulated& simulated) {
    // The payout hangs on the exit itself, so every way out of this state generates and records
    // the reward.
    SpawnDrops(simulation, simulated);
}

RewardPtr Debris::DeletingState::GetReward(Simulation& simulation, Simulated& simulated) {
    const RewardDefinitionPtr reward = Clearable(simulated)->ClearingReward();
    // Each call generates a reward anew. SpawnDrops calls this once and hands the same object to
    // the drops and to the record, so that the two agree.
    return reward ? reward->GenerateReward(simulation, false) : nullptr;
}

void Debris::DeletingState::SpawnDrops(Simulation& simulation, Simulated& simulated) {
    const RewardPtr reward = GetReward(simulation, simulated);
    RewardDropService::DropIds drops;
    if (RewardDropService* dropper = ServiceOf<&GameServices::rewardDrops>(simulation))
        drops = dropper->GenerateRewardDrops(reward, simulation, simulated, MVUtils::EpochTime());
    if (!drops) MVUtils::ErrorLog("Debris.DeletingState.SpawnDrops - dropResults is null");
    // No list and an empty list are different cases. Without a list, the record gets neither
    // reward nor drop id; with an empty one it gets the reward but no id; with drops a and b it
    // gets the reward and the id of b, the last.
    std::optional<Identity> dropId;
    if (drops && !drops->empty()) dropId = drops->back();
    // Recorded also without drops, so the debris leaves the saved game as it leaves the world.
    if (BuildingRecordService* records = ServiceOf<&GameServices::buildingRecords>(simulation))
        records->RecordCompleteDebris(simulation, simulated, drops ? reward : nullptr, dropId);
    // Sound and bubble particles accompany only a payout that produced a list, even an empty one.
    if (!drops) return;
    BuildingReports::PlaySound(simulation, "PopResourceBubble");
    if (simulation.particleSystemManager && simulated.thoughtBubblePopParticleRequestDelegate)
        simulation.particleSystemManager->RequestParticles(
            "Prefabs/FX/Fx_Bubble_Pop", 0, 0, 0.0f,
            simulated.thoughtBubblePopParticleRequestDelegate);
}

// --- "deleted" ----------------------------------------------------------------------------------

void Debris::DeletedState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    // Clears both the object's display and its thought bubble, so nothing stays visible or
    // tappable until the next step.
    simulated.DisplayState(std::nullopt);
    simulated.DisplayThoughtState(std::nullopt, simulation);
    simulated.InteractionState().Clear();
}

// The other Simulate methods defined here return false, which keeps the debris in the world; true
// is what asks for its removal.
bool Debris::DeletedState::Simulate(Simulation&, Simulated&, Session&) { return true; }

}  // namespace town
