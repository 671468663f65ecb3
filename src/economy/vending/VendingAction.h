// The recorded action "va": the player bought one unit of a vendor building's offer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/Cost.h"
#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

class VendingAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "va";

    VendingAction(Identity building, int32_t slotId, RewardPtr reward, CostPtr cost, bool special);

    // "target", "slot_id", "cost", "reward" and "special" are required.
    static std::shared_ptr<VendingAction> FromDict(const DictPtr& data);
    // The envelope, "slot_id", "reward", "cost", "special".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "VendingAction"; }
    void AddMoreDataToTrigger(DictPtr& data) override;
    // An offer with units left loses one, its reward goes to the live game and the cost is
    // paid. A building without that offer is a KeyNotFoundException.
    void Apply(Game& game, uint64_t utcNow) override;
    // The saved offer loses one unit, the reward and spent cost are written; an offer with
    // nothing left is logged and left as it is. A building without a farm "vending" entry, or
    // an entry without that offer, is a KeyNotFoundException.
    void Confirm(const DictPtr& gameState) override;

    int32_t SlotId() const { return slotId; }
    const RewardPtr& GetReward() const { return reward; }
    const CostPtr& GetCost() const { return cost; }
    bool IsSpecial() const { return special; }

  private:
    int32_t slotId;
    RewardPtr reward;
    CostPtr cost;
    bool special;
};

}  // namespace town
