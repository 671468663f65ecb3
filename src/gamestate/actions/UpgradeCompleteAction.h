// The recorded action "cu": a building's upgrade finished, its level raised, its reward given.
#pragma once

#include <cstdint>
#include <memory>

#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Targets the building; the player causes it. Its pickup trigger has the record's own name.
class UpgradeCompleteAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "cu";

    // Completed now; a rent building's next rent is due a rent period later and its current
    // level (0 when none) is kept.
    UpgradeCompleteAction(const Simulated& building, RewardPtr reward);
    // The reader's form (no product ready time: it is not saved).
    UpgradeCompleteAction(Identity target, uint64_t upgradeCompleteTime, int32_t upgradeLevel,
                          RewardPtr reward);

    // "upgradeCompleteTime" (default 0), "upgradeLevel", "reward" when present, the drop data
    // (required).
    static std::shared_ptr<UpgradeCompleteAction> FromDict(const DictPtr& data);
    // The envelope, "upgradeCompleteTime", "upgradeLevel", "reward" (only with one), the drop
    // data.
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "UpgradeCompleteAction"; }
    // The saved entry's activation and rent times, the reward and the pickup; in the running
    // game's world the building's queued UPGRADE_COMPLETE goes and its level rises, written
    // back as "upgrade_level". Without the live building the saved "upgrade_level" rises by
    // the same rule.
    void Confirm(const DictPtr& gameState) override;

    uint64_t CompleteTime() const { return completeTime; }
    uint64_t ProductReady() const { return productReady; }
    int32_t UpgradeLevel() const { return upgradeLevel; }
    const RewardPtr& GetReward() const { return reward; }

  private:
    uint64_t completeTime;
    int32_t upgradeLevel;
    // 0 for a building without rent.
    uint64_t productReady = 0;
    RewardPtr reward;
};

}  // namespace town
