/*
 * Pays out a resident's match bonus and clears it, in the live game and in the save. Apply works
 * on the resident found in the world, Confirm on its saved unit, and each then handles the reward
 * and the pickup before the base step. The reward is applied at the record's own time, not at the
 * time of the replay.
 */
#include "gamestate/actions/CollectMatchBonusAction.h"

#include <utility>

#include "economy/rewards/RewardStateService.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/ResidentRecords.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

CollectMatchBonusAction::CollectMatchBonusAction(Identity residentId, RewardPtr reward)
    : PersistedSimulatedAction(TYPE, std::move(residentId), PICKUP_TRIGGERTYPE),
      reward(std::move(reward)) {}

std::shared_ptr<CollectMatchBonusAction> CollectMatchBonusAction::FromDict(const DictPtr& data) {
    auto record = std::make_shared<CollectMatchBonusAction>(
        RecordFields::TargetOf(data), Reward::FromObject(data->Get(ResidentEntity::MATCH_BONUS)));
    record->DropTargetDataFromDict(data);
    return record;
}

DictPtr CollectMatchBonusAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    // A missing reward is written as null rather than left out, because FromDict requires the key.
    data->Set(ResidentEntity::MATCH_BONUS, reward ? Value(reward->ToDict()) : Value());
    DropTargetDataToDict(data);
    return data;
}

void CollectMatchBonusAction::AddMoreDataToTrigger(DictPtr& data) {
    PersistedSimulatedAction::AddMoreDataToTrigger(data);
    if (reward) reward->AddDataToTrigger(data);
}

void CollectMatchBonusAction::Apply(Game& game, uint64_t utcNow) {
    if (Simulated* resident = ResidentRecords::Find(game, target)) {
        Simulation& simulation = *game.simulation;
        // Cleared before the state change, so the resident enters "start_wander" with no bonus
        // left on it.
        resident->GetEntity<ResidentEntity>()->SetMatchBonus(nullptr);
        ResidentRecords::Enter(*resident, simulation, "start_wander");
        if (reward) game.ApplyReward(reward, GetTime(), true);
        if (dropID) AddPickup(simulation);
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void CollectMatchBonusAction::Confirm(const DictPtr& gameState) {
    // The saved key stays and its value becomes null. Without a saved unit this step is skipped,
    // but the reward and pickup are still saved.
    if (DictPtr entry = ResidentRecords::SavedUnit(gameState, target))
        entry->Set(ResidentEntity::MATCH_BONUS, Value());
    if (reward) RewardStateService::Installed().ApplyToGameState(reward, GetTime(), gameState);
    // A collection that dropped nothing leaves no pickup to wait for.
    if (dropID) AddPickupToGameState(gameState);
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
