/*
 * Takes a treasure chest from buried through uncovering and claiming to deletion. The chest's
 * completion time decides which state a loaded chest starts in, and a separate countdown on the
 * entity drives the picture of it rising. Uncovering sends the chest a delayed COMPLETE, and most
 * lasting effects happen on leaving a state: the dig is recorded, a quick-clear chest clicks
 * itself, the reward is rolled and dropped. The friend variants have their own Leave, which skips
 * the recording of the dig and reports the collection by another call.
 */
#include "world/behaviours/SimulatedTreasure.h"

#include <algorithm>
#include <optional>
#include <string>

#include "content/EntityManager.h"
#include "content/RewardDefinition.h"
#include "foundation/MVUtils.h"
#include "platform/engine/Engine.h"
#include "presentation/IDisplayController.h"
#include "world/behaviours/BuildingReports.h"
#include "world/behaviours/KindLoad.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town {

using Treasure = Simulated::Treasure;

// The states below keep per-chest data in the TreasureEntity and the world object, never in these
// shared objects.
const std::shared_ptr<Treasure::BuriedState> Treasure::Buried =
    std::make_shared<Treasure::BuriedState>();
const std::shared_ptr<Treasure::UncoveringState> Treasure::Uncovering =
    std::make_shared<Treasure::UncoveringState>();
const std::shared_ptr<Treasure::ClaimingState> Treasure::Claiming =
    std::make_shared<Treasure::ClaimingState>();
const std::shared_ptr<Treasure::DeletingState> Treasure::Deleting =
    std::make_shared<Treasure::DeletingState>();
const std::shared_ptr<Treasure::ClaimingStateFriend> Treasure::Claiming_Friend =
    std::make_shared<Treasure::ClaimingStateFriend>();
const std::shared_ptr<Treasure::BuriedStateFriend> Treasure::Buried_Friend =
    std::make_shared<Treasure::BuriedStateFriend>();

namespace {

constexpr const char* kSparkles = "Prefabs/FX/Fx_Sparkles_Rising2";
constexpr const char* kDust = "Prefabs/FX/Fx_Construction_Smoke";

// The callers use the result without a null test, so an object in these states must carry a
// TreasureEntity.
std::shared_ptr<TreasureEntity> Chest(Simulated& simulated) {
    return simulated.GetEntity<TreasureEntity>();
}

// Asks for the effect on the client once; the client's flag guards the request.
void RequestOnce(Simulation& simulation,
                 const std::shared_ptr<Simulated::SimulatedParticleRequestDelegate>& client,
                 const char* effect) {
    // Without a particle manager the flag stays false, so a later call asks again.
    if (!client || client->isAssigned || !simulation.particleSystemManager) return;
    simulation.particleSystemManager->RequestParticles(effect, 0, 0, 1.0f, client);
    client->isAssigned = true;
}

void Withdraw(Simulation& simulation,
              const std::shared_ptr<Simulated::SimulatedParticleRequestDelegate>& client) {
    // May be called when nothing was requested. The flag is reset even without a particle manager,
    // so that the effect can be asked for again later.
    if (!client) return;
    if (simulation.particleSystemManager)
        simulation.particleSystemManager->RemoveRequestWithDelegate(client.get());
    client->isAssigned = false;
}

// A tap on the chest sends it a click; nothing else is offered.
void TapToClick(Simulated& simulated, std::shared_ptr<BaseTransitionBinding> transition) {
    simulated.InteractionState().SetInteractions(false, false, false, true, std::move(transition),
                                                 nullptr);
}

}  // namespace

// --- Load ---------------------------------------------------------------------------------------

std::shared_ptr<Simulated> Treasure::Load(const EntityPtr& treasureEntity, Simulation& simulation,
                                          const platform::Vector2& position, uint64_t utcNow) {
    // No completion time means that digging has not begun. With a completion at 500, a clock of
    // 499 gives "uncovering" and 500 gives "claiming", so a dig that ran out before loading goes
    // straight to the claim.
    const char* state = "buried";
    if (const std::optional<uint64_t> complete =
            treasureEntity->GetDecorator<TreasureEntity>()->ClearCompleteTime())
        state = *complete <= utcNow ? "claiming" : "uncovering";
    return KindLoad::Place(treasureEntity, simulation, *EntityManager::TreasureActions, state,
                           position);
}

// --- "buried" -----------------------------------------------------------------------------------

void Treasure::BuriedState::Enter(Simulation&, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.DisplayState(std::string("inactive"));
    TapToClick(simulated, nullptr);
    // Marks the chest as not drawn yet; UncoveringState::Leave tests this flag.
    simulated.simFlags |= Simulated::FIRST_ANIMATE;
}

bool Treasure::BuriedState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    // Called every step, but it asks just once: after a successful request the client's flag turns
    // the later calls into nothing.
    RequestOnce(simulation, simulated.starsParticleSystemRequestDelegate, kSparkles);
    return false;
}

// Shared by both buried states, so the sparkles end the same way in either town.
void Treasure::BuriedState::StopSparkles(Simulation& simulation, Simulated& simulated) {
    Withdraw(simulation, simulated.starsParticleSystemRequestDelegate);
}

void Treasure::BuriedState::Leave(Simulation& simulation, Simulated& simulated) {
    // The service is given the moment the dig will end: the clock at 1000 and a clear time of 300
    // make 1300. UncoveringState::Enter forms the same sum for a fresh dig.
    StopSparkles(simulation, simulated);
    if (auto* treasure = ServiceOf<&GameServices::treasure>(simulation))
        treasure->RecordUncover(simulation, simulated,
                                MVUtils::EpochTime() + Chest(simulated)->ClearTime());
}

void Treasure::BuriedStateFriend::Leave(Simulation& simulation, Simulated& simulated) {
    // Only the sparkles are withdrawn; no uncovering is handed to the treasure service from here.
    StopSparkles(simulation, simulated);
}

// --- "uncovering" -------------------------------------------------------------------------------

void Treasure::UncoveringState::Enter(Simulation& simulation, Simulated& simulated) {
    const auto chest = Chest(simulated);
    if (chest->HasStartedClearing()) {
        // Loaded or replayed while uncovering: the rest of the time from the saved completion.
        simulation.Router().CancelMatching(Command::TYPE::COMPLETE, simulated.Id(), simulated.Id(),
                                           nullptr);
        // Any COMPLETE still waiting was cancelled just before, so a second one does not join it.
        // The delay is what is left of the dig, not the full clear time.
        simulation.Router().Send(CompleteCommand::Create(simulated.Id(), simulated.Id()),
                                 chest->ClearTimeRemaining());
    } else {
        BuildingReports::PlaySound(simulation, "DiggingForTreasure");
        MVUtils::DebugLog("Treasure(" + simulated.Id().Describe() + "):Uncovering. Ready in " +
                          std::to_string(chest->ClearTime()));
        // Has to be stored before the code after the branches, which reads the time remaining to
        // start the countdown.
        chest->SetClearCompleteTime(MVUtils::EpochTime() + chest->ClearTime());
        simulation.Router().Send(CompleteCommand::Create(simulated.Id(), simulated.Id()),
                                 chest->ClearTime());
    }
    simulated.command = nullptr;
    // A resumed dig continues partly raised: with 40 s left of 100 the picture starts at fraction
    // 0.4 instead of 1.
    chest->SetRaisingTimeRemaining(static_cast<float>(chest->ClearTimeRemaining()));
    // Has Animate called for this chest until Leave switches it off again.
    simulated.EnableAnimateAction(true);
    // A chest loaded while uncovering is drawn by this state from its first frame on.
    simulated.simFlags |= Simulated::FIRST_ANIMATE;
}

// Nothing is polled here; the end of the dig is announced by the COMPLETE sent in Enter.
bool Treasure::UncoveringState::Simulate(Simulation&, Simulated&, Session&) { return false; }

Treasure::UncoveringState::RiseFrame Treasure::UncoveringState::RiseAt(float raisingTimeRemaining,
                                                                       uint64_t clearTime,
                                                                       float height) {
    // The share of the dig still to go, used both as mask and for the depth. With 30 s left of 120
    // and height 40 it is 0.25, and the offset is -5; at the start the chest sits at -20, at the
    // end at 0. A clear time of 0 counts as finished and avoids the division. The clamp is needed
    // because Animate goes on subtracting past zero until COMPLETE arrives.
    const float fraction =
        clearTime == 0
            ? 0.0f
            : std::clamp(raisingTimeRemaining / static_cast<float>(clearTime), 0.0f, 1.0f);
    return {fraction, fraction * height * -0.5f};
}

platform::Vector3 Treasure::UncoveringState::Animate(Simulation& simulation, Simulated& simulated) {
    const auto chest = Chest(simulated);
    const float remaining = chest->RaisingTimeRemaining();
    // Computed from the countdown before this frame's time is taken off, so the first frame shows
    // the full starting depth.
    const RiseFrame frame = RiseAt(remaining, chest->ClearTime(), simulated.Height());
    const platform::Engine* engine = platform::Engine::Current();
    // Runs on frame time, apart from the router's delay, so it governs only the picture and not
    // when the dig ends. Without an engine it stands still.
    chest->SetRaisingTimeRemaining(remaining -
                                   static_cast<float>(engine ? engine->deltaTime() : 0.0));
    if (const auto& dust = simulated.dustParticleSystemRequestDelegate; dust && !dust->isAssigned) {
        // Set ahead of the request, so the effect has its offset from the start; the test of the
        // flag keeps this to the one frame that asks.
        dust->offset = platform::Vector3(0.0f, 0.0f, 10.0f);
        RequestOnce(simulation, dust, kDust);
    }
    simulated.DisplayState(std::string("default"));
    const std::shared_ptr<IDisplayController>& display = simulated.DisplayController();
    // The countdown has already moved on by now, so a chest without a display still keeps time.
    if (!display) return platform::Vector3(0.0f, 0.0f, 0.0f);
    display->SetMaskPercentage(frame.mask);
    // The offset is zero or negative for a positive height, so the chest is drawn sunk along the
    // display's up axis and climbs to its place.
    return display->Up() * frame.offset;
}

void Treasure::UncoveringState::Leave(Simulation& simulation, Simulated& simulated) {
    simulated.ClearSimulateOnce();
    const auto chest = Chest(simulated);
    // Countdown and mask are set to their end values by hand, because the last animated frame need
    // not have reached them.
    chest->SetRaisingTimeRemaining(0.0f);
    if (const auto& display = simulated.DisplayController()) display->SetMaskPercentage(0.0f);
    Withdraw(simulation, simulated.dustParticleSystemRequestDelegate);
    // Not drawn yet (a dig replayed and finished before the first frame): its display is set
    // up before it is put at rest.
    if (simulated.simFlags & Simulated::FIRST_ANIMATE) simulated.FirstAnimate(simulation);
    // Comes after FirstAnimate, so the first drawing still happens with this state's animation
    // switched on.
    simulated.EnableAnimateAction(false);
    // A quick-clear chest claims itself at once.
    if (chest->Quickclear())
        simulation.Router().Send(ClickedCommand::Create(simulated.Id(), simulated.Id()));
}

// --- "claiming" ---------------------------------------------------------------------------------

void Treasure::ClaimingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.DisplayState(std::string("default"));
    simulated.command = nullptr;
    auto* transitions = ServiceOf<&GameServices::transitions>(simulation);
    // Without the transition service the chest can still be tapped; the click then carries no
    // reward transition.
    TapToClick(simulated,
               transitions ? transitions->ShowTreasureRewardTransition(simulated) : nullptr);
    simulated.simFlags |= Simulated::FIRST_ANIMATE;
}

bool Treasure::ClaimingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

RewardPtr Treasure::ClaimingState::RollReward(Simulation& simulation, Simulated& simulated) {
    // A chest without a reward definition is treated like a roll that gave nothing. The result is
    // never null, so the callers pass it on unchecked.
    const RewardDefinitionPtr definition = Chest(simulated)->ClearingReward();
    RewardPtr reward = definition ? definition->GenerateReward(simulation, false) : nullptr;
    // Nothing rolled: an empty reward, so the chest is still collected (off the spawner's count,
    // out of the saved game or into the friend tally) rather than lost as a failed drop.
    return reward ? reward : std::make_shared<Reward>();
}

// Three outcomes must be kept apart: an unset result is a failure and is logged, an empty list is
// a success with nothing to pick up, and otherwise the list holds the ids of the drops. With no
// drop service the result stays unset.
RewardDropService::DropIds Treasure::ClaimingState::SpawnDrops(Simulation& simulation,
                                                               Simulated& simulated,
                                                               const RewardPtr& reward,
                                                               const char* errorText) {
    RewardDropService::DropIds drops;
    if (auto* rewardDrops = ServiceOf<&GameServices::rewardDrops>(simulation)) {
        const platform::Vector2 at = simulated.Position();
        // The drops start at the chest's own position, with 20 as the third coordinate.
        drops = rewardDrops->GenerateDropsAt(
            reward, simulation, platform::Vector3(at.x, at.y, 20.0f), MVUtils::EpochTime());
    }
    if (!drops) MVUtils::ErrorLog(errorText);
    return drops;
}

void Treasure::ClaimingState::Leave(Simulation& simulation, Simulated& simulated) {
    // The reward is rolled on leaving and not on entering, so a chest that waits to be claimed has
    // no reward fixed yet.
    const RewardPtr reward = RollReward(simulation, simulated);
    const RewardDropService::DropIds drops = SpawnDrops(
        simulation, simulated, reward, "Treasure.ClaimingState.SpawnDrops - dropResults is null");
    // After a failed drop the treasure service is not told, so the chest does not count as
    // collected.
    if (!drops) return;
    std::optional<Identity> dropId;
    // Just the last id is passed on: of three drops, the third. An empty list leaves it unset, and
    // the collection is still reported.
    if (!drops->empty()) dropId = drops->back();
    if (auto* treasure = ServiceOf<&GameServices::treasure>(simulation))
        treasure->Collected(simulation, simulated, reward, dropId);
}

// Rolls and drops as in the player's own town and stops at a failed drop too, but passes no drop
// id to the service.
void Treasure::ClaimingStateFriend::Leave(Simulation& simulation, Simulated& simulated) {
    const RewardPtr reward = RollReward(simulation, simulated);
    const RewardDropService::DropIds drops =
        SpawnDrops(simulation, simulated, reward,
                   "Treasure.ClaimingStateFriend.SpawnDrops - dropResults is null");
    if (!drops) return;
    if (auto* treasure = ServiceOf<&GameServices::treasure>(simulation))
        treasure->CollectedInFriendTown(simulation, simulated, reward);
}

// --- "deleting" ---------------------------------------------------------------------------------

void Treasure::DeletingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    // Takes away the picture, the bubble and the interactions, so the tap set up by the earlier
    // states is no longer offered.
    simulated.DisplayState(std::nullopt);
    simulated.DisplayThoughtState(std::nullopt, simulation);
    simulated.InteractionState().Clear();
}

// The one state here whose Simulate answers true; the others answer false.
bool Treasure::DeletingState::Simulate(Simulation&, Simulated&, Session&) { return true; }

}  // namespace town
