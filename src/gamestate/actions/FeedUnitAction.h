// The recorded action "fu": a resident was fed, with the reward its food paid.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// The player causes it; its pickup trigger is of its own type.
class FeedUnitAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "fu";

    // A null reward when the food pays none.
    FeedUnitAction(Identity target, uint64_t hungerPeriod, int32_t hungerResourceId,
                   std::optional<int32_t> prevHungerResourceId, RewardPtr reward);
    FeedUnitAction(const Simulated& resident, uint64_t hungerPeriod, int32_t hungerResourceId,
                   std::optional<int32_t> prevHungerResourceId, RewardPtr reward);

    // "target", "hungerResourceId" (required), "hungerPeriod" (absent: 0), "reward" and
    // "prevHungerResourceId" (absent: none), the drop data (required).
    static std::shared_ptr<FeedUnitAction> FromDict(const DictPtr& data);
    // The envelope, "hungerResourceId", "hungerPeriod", "reward" and "prevHungerResourceId"
    // when set, the drop data.
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "FeedUnitAction"; }
    // The object keys and the fed good under "resource_amounts" (1).
    void AddMoreDataToTrigger(DictPtr& data) override;
    // The resident has no wish, is full from the record time for the period and enters
    // "try_spin"; one unit of the food is taken, the reward given and its pickup registered.
    void Apply(Game& game, uint64_t utcNow) override;
    // The entry's "feed_ready_time", "fullness_length" and previous wish, its wish removed; the
    // food spent, the reward and its pickup saved. A resident without an entry is logged and
    // only the base confirmation runs.
    void Confirm(const DictPtr& gameState) override;

    uint64_t HungerPeriod() const { return hungerPeriod; }
    int32_t HungerResourceId() const { return hungerResourceId; }
    const std::optional<int32_t>& PrevHungerResourceId() const { return prevHungerResourceId; }
    const RewardPtr& GetReward() const { return reward; }

  private:
    uint64_t hungerPeriod;
    int32_t hungerResourceId;
    std::optional<int32_t> prevHungerResourceId;
    RewardPtr reward;
};

}  // namespace town
