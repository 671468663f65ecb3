/*
 * Records one purchase from a building's vending offer and carries it out on two forms of the
 * game. Apply changes the live objects, and Confirm makes the matching change in the saved state
 * dictionary. Both take one unit of stock, grant the reward and charge the cost together, or do
 * none of these when the offer is sold out. ToDict and FromDict carry the purchase to and from its
 * stored form.
 */
#include "economy/vending/VendingAction.h"

#include <utility>

#include "content/ResourceManager.h"
#include "economy/rewards/RewardManager.h"
#include "economy/vending/VendingManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"

namespace town {

VendingAction::VendingAction(Identity building, int32_t slotId, RewardPtr reward, CostPtr cost,
                             bool special)
    : PersistedSimulatedAction(TYPE, std::move(building), "VendingAction"),
      slotId(slotId),
      reward(std::move(reward)),
      cost(std::move(cost)),
      special(special) {}

// The keys and their types must match those ToDict writes, or stored purchases no longer load.
std::shared_ptr<VendingAction> VendingAction::FromDict(const DictPtr& data) {
    return std::make_shared<VendingAction>(
        RecordFields::TargetOf(data), MVUtils::LoadInt(data, "slot_id"),
        Reward::FromObject(data->Get("reward")), RecordFields::CostOf(data, "cost"),
        MVUtils::LoadBool(data, "special"));
}

DictPtr VendingAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("slot_id", slotId);
    // A missing reward is written as a null value, so the key is present either way.
    data->Set("reward", reward ? Value(reward->ToDict()) : Value());
    data->Set("cost", RecordFields::CostValue(cost));
    data->Set("special", special);
    return data;
}

void VendingAction::AddMoreDataToTrigger(DictPtr& data) {
    PersistedSimulatedAction::AddMoreDataToTrigger(data);
    if (reward) reward->AddDataToTrigger(data);
}

void VendingAction::Apply(Game& game, uint64_t utcNow) {
    if (!game.vendingManager) throw NullReferenceException("The game has no vending manager.");
    // A building's special offer is found by the building alone; slotId matters for general offers
    // only.
    VendingInstancePtr offer = special ? game.vendingManager->GetSpecialInstance(target)
                                       : game.vendingManager->GetVendingInstance(target, slotId);
    // Both throws come before stock, reward or cost is touched, so a failed lookup leaves the game
    // as it was.
    if (!offer) {
        throw KeyNotFoundException("No " + std::string(special ? "special" : "general") +
                                   " vending offer in slot " + std::to_string(slotId) + " of " +
                                   target.Describe());
    }
    // With one unit left, the first purchase brings the stock to 0, and a second one grants and
    // charges nothing. The base Apply below runs in both cases.
    if (offer->remaining > 0) {
        --offer->remaining;
        game.ApplyReward(reward, utcNow, true);
        if (game.resourceManager) game.resourceManager->Apply(cost, game);
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void VendingAction::Confirm(const DictPtr& gameState) {
    DictPtr entry = RecordFields::SavedEntry(gameState, "vending", target);
    if (!entry) throw KeyNotFoundException("No farm vending entry for " + target.Describe());
    DictPtr table = MVUtils::LoadDict(entry, special ? "special_instances" : "general_instances");
    // Saved offers are keyed by the slot number as text, slot 3 under "3". Unlike in Apply, the
    // slot is used for special offers too.
    DictPtr offer = MVUtils::TryLoadDict(table, std::to_string(slotId));
    if (!offer) {
        throw KeyNotFoundException("No saved vending offer in slot " + std::to_string(slotId) +
                                   " of " + target.Describe());
    }
    const int32_t remaining = MVUtils::LoadInt(offer, "remaining");
    // A sold-out offer is logged and not thrown, so the base Confirm still runs and the saved
    // stock does not go below 0.
    if (remaining < 1) {
        MVUtils::ErrorLog("Trying to confirm selling an item which is out of stock: " +
                          MVUtils::DebugDictToString(offer));
    } else {
        // The reward is applied with the action's GetTime(), whereas Apply uses the time passed to
        // it.
        RewardManager::ApplyToGameState(reward, GetTime(), gameState);
        ResourceManager::ApplyCostToGameState(cost, gameState);
        // Written back one lower, 4 to 3 for example, in step with the decrement in Apply.
        offer->Set("remaining", remaining - 1);
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
