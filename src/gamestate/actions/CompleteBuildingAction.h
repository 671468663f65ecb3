// The recorded action "cb": a finished building opened, with the residents moving in and its
// completion reward.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Targets the building; the player causes it. Its pickup trigger has the record's own name.
class CompleteBuildingAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "cb";

    // A resident moving in.
    class ResidentInfo {
      public:
        std::string id;
        int32_t did = 0;
        uint64_t hungryAt = 0;
    };
    using ResidentInfos = std::optional<std::vector<ResidentInfo>>;

    // Completed now; a rent building's first rent is due a rent period later. No residents
    // gives no list.
    CompleteBuildingAction(const Simulated& building,
                           const std::optional<std::vector<Simulated*>>& residents,
                           RewardPtr reward);
    // The reader's form (no product ready time: it is not saved).
    CompleteBuildingAction(Identity target, uint64_t completeTime, ResidentInfos residents,
                           RewardPtr reward);

    // "completeTime" (default 0), "residents" (an object keyed "0", "1", ... or null), the
    // older single "residentId"/"residentDid"/"residentHungryTime" appended, "reward" when
    // present and the drop data (required). The list read back always exists.
    static std::shared_ptr<CompleteBuildingAction> FromDict(const DictPtr& data);
    // The envelope, "completeTime", "residents", "reward" (only with one), the drop data.
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "CompleteBuildingAction"; }
    // Opens the building in the live world: activation time, rent state, residents (disabled
    // ones are dropped from the list), reward and pickup.
    void Apply(Game& game, uint64_t utcNow) override;
    // The building's entry is activated (no "build_finish_time", the first rent time), the
    // residents get farm "units" entries; the reward and the pickup are saved.
    void Confirm(const DictPtr& gameState) override;

    uint64_t CompleteTime() const { return completeTime; }
    uint64_t ProductReady() const { return productReady; }
    const ResidentInfos& Residents() const { return residents; }
    const RewardPtr& GetReward() const { return reward; }

  private:
    uint64_t completeTime;
    ResidentInfos residents;
    // 0 for a building without rent.
    uint64_t productReady = 0;
    RewardPtr reward;
};

}  // namespace town
