// The recorded action "rra": a reward that reached the player from outside ordinary play.
#pragma once

#include <memory>
#include <string>

#include "content/Reward.h"
#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Concerns no world object; not caused by the player. Its trigger type is the code "rra".
class ReceiveRewardAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "rra";

    // redemptionOffer: the offer or source that granted it (may be empty); it is not written.
    ReceiveRewardAction(RewardPtr reward, std::string redemptionOffer);

    // "reward" is required (null reads as no reward); "redemption_offer" is empty when absent.
    static std::shared_ptr<ReceiveRewardAction> FromDict(const DictPtr& data);
    // The envelope, then "reward".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // Gives the reward to the live game at the record time, analytics on.
    void Apply(Game& game, uint64_t utcNow) override;
    // Writes the reward into the game state at the record time.
    void Confirm(const DictPtr& gameState) override;
    // "rra" with "redemption_id" and the reward's trigger data.
    TriggerPtr CreateTrigger(const DictPtr& data) override;
    void AddMoreDataToTrigger(DictPtr& data) const;

    const RewardPtr& GetReward() const { return reward; }
    const std::string& RedemptionOffer() const { return redemptionOffer; }

  private:
    RewardPtr reward;
    std::string redemptionOffer;
};

}  // namespace town
