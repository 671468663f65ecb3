// The recorded action "rc": a craft finished at once for premium currency.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "content/Reward.h"
#include "gamestate/actions/RushRecord.h"

namespace town {

class RushCraftAction : public RushRecord {
  public:
    static constexpr const char* TYPE = "rc";

    RushCraftAction(Identity target, int32_t slotId, CostPtr rushCost, uint64_t craftReadyTime,
                    RewardPtr craftReward);

    // Reads "target", the cost, the times (default 0), the reward and "slot_id".
    static std::shared_ptr<RushCraftAction> FromDict(const DictPtr& data);
    // The envelope, then "cost", "ready_time", "reward" and "slot_id".
    DictPtr ToDict() const override;
    // The craft of (target, slot) is ready now and its queued CRAFTED go; the building, when in
    // the world, is sent CRAFTED at once and set to "craftcycling" or "crafting".
    void Apply(Game& game, uint64_t utcNow) override;
    // The cost to "amount_spent"; the saved craft of (target, slot) gets the ready time.
    void Confirm(const DictPtr& gameState) override;

    int32_t SlotId() const { return slotId; }
    const RewardPtr& CraftReward() const { return craftReward; }

  private:
    int32_t slotId;
    RewardPtr craftReward;
};

}  // namespace town
