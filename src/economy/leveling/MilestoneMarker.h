// One level threshold: the total XP at which the level is reached and what reaching it pays.
#pragma once

#include <cstdint>
#include <utility>

#include "content/RewardDefinition.h"

namespace town {

class MilestoneMarker {
  public:
    MilestoneMarker(int32_t xp, RewardDefinitionPtr rewardDef)
        : xp(xp), rewardDef(std::move(rewardDef)) {}

    int32_t xp;
    RewardDefinitionPtr rewardDef;
};

}  // namespace town
