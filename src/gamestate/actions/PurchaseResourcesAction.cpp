/*
 * Exchanges a price for a set of resources, both held as Cost objects. Apply makes the exchange in
 * the running game through its resource manager, and Confirm makes it in the saved game state
 * through that class's static functions, so Confirm needs no live game. In both, the price is
 * taken before the purchase is added, and a null price is skipped.
 */
#include "gamestate/actions/PurchaseResourcesAction.h"

#include <utility>

#include "content/ResourceManager.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"

namespace town {

PurchaseResourcesAction::PurchaseResourcesAction(Identity id, CostPtr resources, CostPtr price)
    : PersistedTriggerableAction(TYPE, std::move(id)),
      purchasedResources(std::move(resources)),
      rmtCost(std::move(price)) {}

// Delegates to the other constructor after wrapping the amount in a Cost with a single entry:
// premiumAmount 5 becomes the price {HARD_CURRENCY: 5}. The two overloads take resources and price
// in opposite order.
PurchaseResourcesAction::PurchaseResourcesAction(Identity id, int32_t premiumAmount,
                                                 CostPtr resources)
    : PurchaseResourcesAction(std::move(id), std::move(resources),
                              std::make_shared<Cost>(std::make_shared<AmountMap>(
                                  AmountMap{{ResourceManager::HARD_CURRENCY, premiumAmount}}))) {}

std::shared_ptr<PurchaseResourcesAction> PurchaseResourcesAction::FromDict(const DictPtr& data) {
    return std::make_shared<PurchaseResourcesAction>(RecordFields::TargetOf(data),
                                                     RecordFields::CostOf(data, "resources"),
                                                     RecordFields::CostOf(data, "rmt_cost"));
}

DictPtr PurchaseResourcesAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("resources", RecordFields::CostValue(purchasedResources));
    data->Set("rmt_cost", RecordFields::CostValue(rmtCost));
    return data;
}

void PurchaseResourcesAction::Apply(Game& game, uint64_t utcNow) {
    if (game.resourceManager) {
        if (rmtCost) game.resourceManager->Apply(rmtCost, game);
        // The price was already taken through rmtCost, so the hard currency amount passed here is
        // 0; passing the price again would count it twice.
        game.resourceManager->PurchaseResourcesWithHardCurrency(0, purchasedResources, game);
    }
    PersistedTriggerableAction::Apply(game, utcNow);
}

void PurchaseResourcesAction::Confirm(const DictPtr& gameState) {
    if (rmtCost) ResourceManager::ApplyCostToGameState(rmtCost, gameState);
    if (purchasedResources) {
        // Amounts are added one resource at a time, so a purchase of two resources makes two
        // separate additions to the game state.
        for (const auto& [resource, amount] : *purchasedResources->ResourceAmounts())
            ResourceManager::AddAmountToGameState(resource, amount, gameState);
    }
    PersistedTriggerableAction::Confirm(gameState);
}

TriggerPtr PurchaseResourcesAction::CreateTrigger(const DictPtr& /*data*/) {
    return triggerable.BuildTrigger("PurchaseResourcesAction", nullptr, std::nullopt, std::nullopt);
}

}  // namespace town
