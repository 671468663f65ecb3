// The recorded action "lu": a player level reached, with that level's reward.
#pragma once

#include <cstdint>

#include "content/Reward.h"
#include "gamestate/PersistedTriggerableAction.h"

namespace town {

// So far what the playtime registrar reads (the level reached); its replay, confirmation and
// reader come with the level records.
class LevelUpAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "lu";

    LevelUpAction(int32_t level, RewardPtr reward, uint64_t buildCompleteTime)
        : PersistedTriggerableAction(TYPE, Identity::Null()),
          level(level),
          reward(std::move(reward)),
          buildCompleteTime(buildCompleteTime) {}

    bool IsUserInitiated() const override { return false; }

    int32_t level;
    RewardPtr reward;
    uint64_t buildCompleteTime;
};

}  // namespace town
