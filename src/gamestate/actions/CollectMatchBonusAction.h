// The recorded action "cmb": a resident's match bonus collected, with the drop it made.
#pragma once

#include <memory>
#include <string>

#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// The player causes it; its pickup trigger is "BonusPickup".
class CollectMatchBonusAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "cmb";
    static constexpr const char* PICKUP_TRIGGERTYPE = "BonusPickup";

    CollectMatchBonusAction(Identity residentId, RewardPtr reward);

    // "target", "match_bonus" (required) and the drop data (required).
    static std::shared_ptr<CollectMatchBonusAction> FromDict(const DictPtr& data);
    // The envelope, "match_bonus", the drop data.
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "CollectMatchBonusAction"; }
    // The object keys and the bonus's trigger data.
    void AddMoreDataToTrigger(DictPtr& data) override;
    // The resident drops its pending commands and its bonus and enters "start_wander"; the
    // bonus goes to the live game and its pickup is registered.
    void Apply(Game& game, uint64_t utcNow) override;
    // The saved entry's "match_bonus" := null; the bonus and its pickup are saved.
    void Confirm(const DictPtr& gameState) override;

    const RewardPtr& GetReward() const { return reward; }

  private:
    RewardPtr reward;
};

}  // namespace town
