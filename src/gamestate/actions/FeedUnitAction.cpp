/*
 * Records one feeding and carries out all that follows from it: the wish ends, a new period of
 * fullness begins, one unit of food is spent and a reward may be paid. Apply does this on the live
 * resident and Confirm repeats it on the saved game, and both count from the record's own time so
 * that they agree on when hunger returns. In both, food and reward depend on the resident being
 * found. The drop data decides whether the reward also leaves a pickup.
 */
#include "gamestate/actions/FeedUnitAction.h"

#include <utility>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/rewards/RewardStateService.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/ResidentRecords.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

FeedUnitAction::FeedUnitAction(Identity target, uint64_t hungerPeriod, int32_t hungerResourceId,
                               std::optional<int32_t> prevHungerResourceId, RewardPtr reward)
    : PersistedSimulatedAction(TYPE, std::move(target), "FeedUnitAction"),
      hungerPeriod(hungerPeriod),
      hungerResourceId(hungerResourceId),
      prevHungerResourceId(prevHungerResourceId),
      reward(std::move(reward)) {}

FeedUnitAction::FeedUnitAction(const Simulated& resident, uint64_t hungerPeriod,
                               int32_t hungerResourceId,
                               std::optional<int32_t> prevHungerResourceId, RewardPtr reward)
    : FeedUnitAction(resident.Id(), hungerPeriod, hungerResourceId, prevHungerResourceId,
                     std::move(reward)) {}

std::shared_ptr<FeedUnitAction> FeedUnitAction::FromDict(const DictPtr& data) {
    // ToDict leaves this key out when there is no reward, so it is looked up with Find and its
    // absence becomes a null reward.
    const Value* reward = data->Find("reward");
    auto record = std::make_shared<FeedUnitAction>(
        RecordFields::TargetOf(data), MVUtils::TryLoadUlong(data, "hungerPeriod", 0).value_or(0),
        MVUtils::LoadInt(data, "hungerResourceId"),
        MVUtils::TryLoadInt(data, "prevHungerResourceId"),
        reward ? Reward::FromObject(*reward) : nullptr);
    record->DropTargetDataFromDict(data);
    return record;
}

DictPtr FeedUnitAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("hungerResourceId", hungerResourceId);
    data->Set("hungerPeriod", hungerPeriod);
    if (reward) data->Set("reward", reward->ToDict());
    if (prevHungerResourceId) data->Set("prevHungerResourceId", *prevHungerResourceId);
    DropTargetDataToDict(data);
    return data;
}

void FeedUnitAction::AddMoreDataToTrigger(DictPtr& data) {
    PersistedSimulatedAction::AddMoreDataToTrigger(data);
    // The base adds its keys first, then the food is added to the same dictionary.
    Resource::AddToTriggerData(data, hungerResourceId);
}

void FeedUnitAction::Apply(Game& game, uint64_t utcNow) {
    if (Simulated* resident = ResidentRecords::Find(game, target)) {
        Simulation& simulation = *game.simulation;
        auto entity = resident->GetEntity<ResidentEntity>();
        entity->SetHungerResourceId(std::nullopt);
        entity->SetWishExpiresAt(std::nullopt);
        // Counted from the record time, not utcNow: a feeding recorded at 1000 with a period of
        // 300 gives 1300, so when it is replayed at 5000 the resident's hunger is already due.
        entity->SetHungryAt(GetTime() + hungerPeriod);
        entity->SetFullnessLength(hungerPeriod);
        entity->SetPreviousResourceId(prevHungerResourceId);
        // The hunger fields are set before this, so whatever "try_spin" does on entry sees a
        // resident that has been fed.
        ResidentRecords::Enter(*resident, simulation, "try_spin");
        if (game.resourceManager) game.resourceManager->Add(hungerResourceId, -1, game);
        if (reward) {
            // The reward is given whether or not there is a drop; only the pickup needs a dropID.
            game.ApplyReward(reward, GetTime(), true);
            if (dropID) AddPickup(simulation);
        }
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void FeedUnitAction::Confirm(const DictPtr& gameState) {
    DictPtr entry = ResidentRecords::SavedUnit(gameState, target);
    if (!entry) {
        // The game records feedings only for saved residents; a stray one changes nothing.
        MVUtils::ErrorLog(
            Value("FeedUnitAction.Confirm - no saved unit entry for " + target.Describe()));
        // The base confirmation still runs, but returning here leaves the food unspent and the
        // reward unpaid in the saved game.
        PersistedSimulatedAction::Confirm(gameState);
        return;
    }
    // The same sum as in Apply, so the saved and the live resident grow hungry at the same moment.
    ResidentEntity::UpdateHungerTimeInUnitState(entry, GetTime() + hungerPeriod);
    entry->Remove(ResidentEntity::WISH_PRODUCT_ID);
    entry->Set(ResidentEntity::FULLNESS_LENGTH, hungerPeriod);
    // With no previous wish recorded, the entry keeps the value it already has.
    if (prevHungerResourceId)
        entry->Set(ResidentEntity::PREV_WISH_PRODUCT_ID, *prevHungerResourceId);
    // Written as a cost of 1, this matches the amount of -1 that Apply adds to the live stock.
    ResourceManager::ApplyCostToGameState(hungerResourceId, 1, gameState);
    if (reward) {
        RewardStateService::Installed().ApplyToGameState(reward, GetTime(), gameState);
        if (dropID) AddPickupToGameState(gameState);
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
