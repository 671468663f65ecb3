/*
 * Carries the collected craft reward of one building between its dictionary form, the live game
 * and the saved game. Apply pays the live game and empties the building in the world, while
 * Confirm makes the same change in the saved dictionary. Both finish with the base class's own
 * step.
 */
#include "economy/crafting/CraftCollectAction.h"

#include <utility>

#include "economy/crafting/CraftRecords.h"
#include "economy/rewards/RewardManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

CraftCollectAction::CraftCollectAction(Identity building, RewardPtr reward)
    : PersistedSimulatedAction(TYPE, std::move(building), PICKUP_TRIGGER),
      reward(std::move(reward)) {}

std::shared_ptr<CraftCollectAction> CraftCollectAction::FromDict(const DictPtr& data) {
    const Value* reward = data->Find("reward");
    auto action = std::make_shared<CraftCollectAction>(
        RecordFields::TargetOf(data), reward ? Reward::FromObject(*reward) : nullptr);
    // The drop data is no constructor argument, so it can be read only once the action exists.
    action->DropTargetDataFromDict(data);
    return action;
}

DictPtr CraftCollectAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    // The key is written even without a reward, then with a null value.
    data->Set("reward", reward ? Value(reward->ToDict()) : Value());
    DropTargetDataToDict(data);
    return data;
}

void CraftCollectAction::AddMoreDataToTrigger(DictPtr& data) {
    PersistedSimulatedAction::AddMoreDataToTrigger(data);
    if (reward) reward->AddDataToTrigger(data);
}

void CraftCollectAction::Apply(Game& game, uint64_t utcNow) {
    // The reward is dated by the record's own time, not by utcNow, and is paid even when there is
    // no simulation or the building is not in it.
    game.ApplyReward(reward, GetTime(), true);
    if (game.simulation) AddPickup(*game.simulation);
    if (Simulated* building = game.simulation ? game.simulation->FindSimulated(target) : nullptr) {
        // The waiting rewards are cleared before the state change, because "reflecting" picks its
        // display from the building's crafting.
        if (building->HasEntity<BuildingEntity>())
            building->GetEntity<BuildingEntity>()->ClearCraftingRewards();
        EnterReflectingState(*building, *game.simulation);
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void CraftCollectAction::Confirm(const DictPtr& gameState) {
    // The same record time as in Apply is used, so the live and the saved reward agree on when it
    // was given.
    RewardManager::ApplyToGameState(reward, GetTime(), gameState);
    DictPtr building = RecordFields::SavedBuilding(gameState, target);
    if (!building)
        throw KeyNotFoundException("No saved building with the label " + target.Describe());
    // An older save's key may sit beside the current one; both hold collected rewards now.
    building->Remove("craft_rewards");
    building->Remove("craft.rewards");
    AddPickupToGameState(gameState);
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
