// The recorded action "emb": a fed resident earned a match bonus (or nothing).
#pragma once

#include <memory>
#include <string>

#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Carries no drop data: the bonus drops when it is collected ("cmb").
class EarnMatchBonusAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "emb";

    EarnMatchBonusAction(Identity residentId, RewardPtr reward);

    // "target" and "match_bonus" (required; null reads as no bonus).
    static std::shared_ptr<EarnMatchBonusAction> FromDict(const DictPtr& data);
    // The envelope and "match_bonus" (null for none).
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    std::string TriggerTypeName() const override { return "EarnMatchBonusAction"; }
    // The resident holds the bonus and drops its pending commands; with a bonus it enters
    // "wait_bonus".
    void Apply(Game& game, uint64_t utcNow) override;
    // The saved entry's "match_bonus" := the bonus or null.
    void Confirm(const DictPtr& gameState) override;

    const RewardPtr& GetReward() const { return reward; }

  private:
    RewardPtr reward;
};

}  // namespace town
