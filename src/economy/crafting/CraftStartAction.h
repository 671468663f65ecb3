// The recorded action "cs": a craft started in a building slot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/Cost.h"
#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Submitted with its building by the crafting mode, after it paid the cost and added the live
// craft; the player causes it.
class CraftStartAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "cs";

    CraftStartAction(Identity building, RewardPtr reward, int32_t recipeId, CostPtr craftingCost,
                     uint64_t readyTime, int32_t slotId);

    // "target", "slot_id", "recipe_id", "reward" and "cost" required; "ready_time" 0 when absent.
    static std::shared_ptr<CraftStartAction> FromDict(const DictPtr& data);
    // The envelope, then "ready_time", "cost", "recipe_id", "slot_id", "reward".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "CraftStartAction"; }
    // The object's data, the reward's trigger data, "recipe_id", "notification_time" (the
    // ready time as UTC date and time) and "notification_label" "craft:" + building.
    void AddMoreDataToTrigger(DictPtr& data) override;
    // Adds the craft; the building enters "reflecting" and is sent CRAFTED for the slot at the
    // ready time. A slot that already holds a craft is logged and nothing is spent or sent:
    // the earlier record has paid for the slot.
    void Apply(Game& game, uint64_t utcNow) override;
    // The cost into "amount_spent" and the craft into farm "crafts", unless farm "crafts"
    // already holds that building and slot (then neither).
    void Confirm(const DictPtr& gameState) override;

    int32_t RecipeId() const { return recipeId; }
    uint64_t ReadyTime() const { return readyTime; }
    const CostPtr& CraftingCost() const { return craftingCost; }
    const RewardPtr& GetReward() const { return reward; }
    int32_t SlotId() const { return slotId; }

  private:
    RewardPtr reward;
    int32_t recipeId;
    CostPtr craftingCost;
    uint64_t readyTime;
    int32_t slotId;
};

}  // namespace town
