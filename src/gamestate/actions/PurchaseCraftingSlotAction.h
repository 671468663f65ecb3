// The recorded action "pcs": a further crafting slot bought for a craft building.
#pragma once

#include <cstdint>
#include <memory>

#include "content/Cost.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Submitted with its building; the player causes it.
class PurchaseCraftingSlotAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "pcs";

    // slots: the building's number of crafting slots after the purchase.
    PurchaseCraftingSlotAction(Identity building, CostPtr cost, int32_t slots);

    // "target", "cost" and "slots" are required; a null cost reads as none.
    static std::shared_ptr<PurchaseCraftingSlotAction> FromDict(const DictPtr& data);
    // The envelope, then "cost" and "slots".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "PurchaseCraftingSlotAction"; }
    // Pays the cost; a building in the world gets one more slot (replay adds one slot, while
    // the confirmation writes the absolute count).
    void Apply(Game& game, uint64_t utcNow) override;
    // The cost into "amount_spent"; the building's saved "crafting_slots" = slots. Without the
    // building's saved entry it is a KeyNotFoundException.
    void Confirm(const DictPtr& gameState) override;

    const CostPtr& GetCost() const { return cost; }
    int32_t Slots() const { return slots; }

  private:
    CostPtr cost;
    int32_t slots;
};

}  // namespace town
