// The recorded action "lu": a player level reached, with that level's reward.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "content/Reward.h"
#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Made when quest rewards or a collected drop raise the level, with the level after the raise,
// that level's reward and now. It raises no trigger.
class LevelUpAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "lu";

    // Writes a reward into the saved game with a collection time; installed at start-up by the
    // layer hooks (the reward writer lives in a higher layer).

    LevelUpAction(int32_t level, RewardPtr reward, uint64_t buildCompleteTime)
        : PersistedTriggerableAction(TYPE, Identity::Null()),
          level(level),
          reward(std::move(reward)),
          buildCompleteTime(buildCompleteTime) {}

    // "level" and "reward" (null for none) required; "build_complete_time" 0 when absent.
    static std::shared_ptr<LevelUpAction> FromDict(const DictPtr& data);
    // The envelope, then "reward", "build_complete_time", "level".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // One more level on the live counter, the reward given at the record time, and the
    // playtime registrar starting the new level then.
    void Apply(Game& game, uint64_t utcNow) override;
    // One more level earned in the saved resources, the reward written at buildCompleteTime,
    // "playtime" restarted at the record time, and the backend event "LevelUp" sent (also on
    // replay). Without an installed reward writer a reward is an InvalidOperationException.
    void Confirm(const DictPtr& gameState) override;

    int32_t level;
    RewardPtr reward;
    uint64_t buildCompleteTime;
};

}  // namespace town
