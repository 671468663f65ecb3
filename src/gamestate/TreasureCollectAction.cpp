/*
 * Replays and saves the claim of a treasure chest. Apply takes the chest out of the live world,
 * destroys its entity, pays the reward and registers the pickup; Confirm makes the matching
 * changes in the saved state and also stores the spawner's next treasure time. The chest is found
 * by the record's target in both, and both finish with the base class's own step.
 */
#include "gamestate/TreasureCollectAction.h"

#include <exception>
#include <utility>

#include "content/EntityManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/RecordFields.h"
#include "gamestate/RecordHooks.h"
#include "gamestate/TreasureRecordHooks.h"
#include "gamestate/TreasureStateEntry.h"
#include "world/simulation/Simulation.h"

namespace town {

TreasureCollectAction::TreasureCollectAction(Identity target, RewardPtr reward,
                                             std::string persistName,
                                             std::optional<uint64_t> nextTreasureTime)
    : PersistedSimulatedAction(TYPE, std::move(target), "TreasureSpawnAction"),
      reward(std::move(reward)),
      persistName(std::move(persistName)),
      nextTreasureTime(nextTreasureTime) {}

std::shared_ptr<TreasureCollectAction> TreasureCollectAction::FromDict(const DictPtr& data) {
    const TreasureStateEntry::Spawner spawner = TreasureStateEntry::SpawnerOf(data, "persist_name");
    auto record = std::make_shared<TreasureCollectAction>(
        RecordFields::TargetOf(data), Reward::FromObject(data->Get("reward")), spawner.persistName,
        spawner.nextTreasureTime);
    record->DropTargetDataFromDict(data);
    return record;
}

DictPtr TreasureCollectAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("reward", Reward::RewardToDict(reward));
    data->Set("persist_name", persistName);
    data->Set("next_treasure_time", TreasureStateEntry::TimeValue(nextTreasureTime));
    DropTargetDataToDict(data);
    return data;
}

void TreasureCollectAction::Apply(Game& game, uint64_t utcNow) {
    // Without a world or the chest in it, the reward and pickup are skipped too; only the base
    // replay runs.
    Simulated* chest = game.simulation ? game.simulation->FindSimulated(target) : nullptr;
    if (chest) {
        Simulation& simulation = *game.simulation;
        // Held while the world lets go of it.
        const std::shared_ptr<Simulated> keep = chest->shared_from_this();
        // Comes before the removal and Destroy below, so the spawner hears of the claim while the
        // chest is still in the world. The test is needed because calling an empty std::function
        // throws.
        if (TreasureRecordHooks::Collected) TreasureRecordHooks::Collected(keep->Entity());
        chest->SetFootprint(&simulation, false);
        simulation.RemoveSimulated(*chest);
        if (game.entities) game.entities->Destroy(target);
        if (reward) game.ApplyReward(reward, GetTime(), true);
        // A claim that dropped nothing leaves no pickup to wait for.
        if (dropID) AddPickup(simulation);
        // Goes through keep, as the world may have released its own hold on the chest by now.
        keep->ClearPendingCommands();
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void TreasureCollectAction::Confirm(const DictPtr& gameState) {
    // A standard exception is logged and goes no further. The steps after it, the base Confirm
    // included, are then skipped, while changes already made to gameState stay.
    try {
        const DictPtr farm = MVUtils::LoadDict(gameState, "farm");
        TreasureStateEntry::SetIfPresent(farm, persistName, nextTreasureTime);
        if (const DictPtr entry = RecordFields::SavedEntry(gameState, "treasure", target))
            MVUtils::LoadList(farm, "treasure", ListKind::Any)->Remove(Value(entry));
        if (reward) RecordHooks::ApplyRewardToGameState(reward, GetTime(), gameState);
        if (dropID) AddPickupToGameState(gameState);
        PersistedSimulatedAction::Confirm(gameState);
    } catch (const std::exception& error) {
        MVUtils::ErrorLog(Value(std::string(error.what())));
    }
}

}  // namespace town
