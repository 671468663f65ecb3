// The recorded action "cf": a craft's time is up and its reward waits in the building.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Submitted with its building by the building's CRAFTED handling; not the player's doing.
class CraftCompleteAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "cf";

    CraftCompleteAction(Identity building, RewardPtr reward, int32_t slotId);

    // "target" and "slot_id" required; without "reward" there is none.
    static std::shared_ptr<CraftCompleteAction> FromDict(const DictPtr& data);
    // The envelope, then "reward" and "slot_id".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    std::string TriggerTypeName() const override { return "CraftCompleteAction"; }
    void AddMoreDataToTrigger(DictPtr& data) override;
    // Removes the slot's craft (the building must have crafts: KeyNotFoundException); a
    // building in the world loses its queued CRAFTED for the slot, gains the reward as waiting
    // craft rewards and enters "reflecting".
    void Apply(Game& game, uint64_t utcNow) override;
    // Takes the slot's entry out of farm "crafts" (none: nothing) and sums the reward into the
    // saved building's "craft_rewards" (over "craft.rewards" of older saves when it has none).
    // Without the building's saved entry it is a KeyNotFoundException.
    void Confirm(const DictPtr& gameState) override;

    const RewardPtr& GetReward() const { return reward; }
    int32_t SlotId() const { return slotId; }

  private:
    RewardPtr reward;
    int32_t slotId;
};

}  // namespace town
