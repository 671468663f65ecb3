// The recorded action "pr": resources bought for premium currency.
#pragma once

#include <memory>

#include "content/Cost.h"
#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Its target is a fresh identity made by the caller; the player causes it.
class PurchaseResourcesAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "pr";

    PurchaseResourcesAction(Identity id, CostPtr resources, CostPtr price);
    // The price is that amount of premium currency.
    PurchaseResourcesAction(Identity id, int32_t premiumAmount, CostPtr resources);

    // "target", "resources" and "rmt_cost" are required; a null cost reads as none.
    static std::shared_ptr<PurchaseResourcesAction> FromDict(const DictPtr& data);
    // The envelope, then "resources" and "rmt_cost".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    // Pays the price from the live resources and adds what was bought.
    void Apply(Game& game, uint64_t utcNow) override;
    // The price into "amount_spent", each bought amount into its "amount_earned".
    void Confirm(const DictPtr& gameState) override;
    // "PurchaseResourcesAction" with no data.
    TriggerPtr CreateTrigger(const DictPtr& data) override;

    const CostPtr& PurchasedResources() const { return purchasedResources; }
    const CostPtr& RmtCost() const { return rmtCost; }

  private:
    CostPtr purchasedResources;
    CostPtr rmtCost;
};

}  // namespace town
