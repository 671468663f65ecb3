/*
 * Replays and saves the claiming of a treasure. Apply works on the chest in the running world and
 * Confirm on the entry in the saved farm, and both pay the reward held by the record. The
 * spawner's name and next time travel with the record, but only Confirm writes that time; Apply
 * just tells the spawners which chest was collected.
 */
#include "gamestate/actions/TreasureCollectAction.h"

#include <exception>
#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/TreasureStateEntry.h"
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
    // Drop data is no constructor argument, so it is read into the finished record; ToDict writes
    // it back through the matching call.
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
    Simulated* chest = game.simulation ? game.simulation->FindSimulated(target) : nullptr;
    // A chest that is not in the world pays nothing here; only the base replay runs.
    if (chest) {
        // Told before the removal below, while the chest and its entity are still in the world.
        if (game.services.treasureSpawners)
            game.services.treasureSpawners->Collected(chest->Entity());
        RemoveFromWorldAndPay(game, *chest, reward);
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void TreasureCollectAction::Confirm(const DictPtr& gameState) {
    // A standard exception from one step is logged and goes no further, so the steps after it are
    // skipped, the base Confirm among them.
    try {
        const DictPtr farm = MVUtils::LoadDict(gameState, "farm");
        TreasureStateEntry::SetIfPresent(farm, persistName, nextTreasureTime);
        RemoveSavedEntryAndPay(gameState, "treasure",
                               RecordFields::SavedEntry(gameState, "treasure", target), reward);
        PersistedSimulatedAction::Confirm(gameState);
    } catch (const std::exception& error) {
        MVUtils::ErrorLog(Value(std::string(error.what())));
    }
}

}  // namespace town
