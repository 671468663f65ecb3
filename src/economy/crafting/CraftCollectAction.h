// The recorded action "cc": the player collected a building's waiting craft rewards.
#pragma once

#include <memory>
#include <string>

#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Submitted with its building, with the drop data of the last drop made; the pickup of that
// drop routes "CraftPickup".
class CraftCollectAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "cc";
    static constexpr const char* PICKUP_TRIGGER = "CraftPickup";

    CraftCollectAction(Identity building, RewardPtr reward);

    // "target", "entityId", "definitionId", "simType" required; "reward" and "dropID" optional.
    static std::shared_ptr<CraftCollectAction> FromDict(const DictPtr& data);
    // The envelope, "reward", then the drop data ("dropID" only with a drop).
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "CraftCollectAction"; }
    void AddMoreDataToTrigger(DictPtr& data) override;
    // Gives the reward to the live game at the record time, leaves the pickup trigger with the
    // drop manager; a building in the world drops its waiting rewards and enters "reflecting".
    void Apply(Game& game, uint64_t utcNow) override;
    // Writes the reward into the saved game, removes the saved building's waiting rewards
    // under both keys (so none collected comes back at load) and saves the pickup trigger.
    // Without the building's saved entry it is a KeyNotFoundException.
    void Confirm(const DictPtr& gameState) override;

    const RewardPtr& GetReward() const { return reward; }

  private:
    RewardPtr reward;
};

}  // namespace town
