// Fans game events out to the analytics services; so far the level-up report.
#pragma once

#include <cstdint>
#include <vector>

#include "content/Reward.h"

namespace town {

class Game;

class AnalyticsWrapper {
  public:
    // The backend stat event "level_up", then the event-analytics "levelUp" with
    // "levelUpName" = the level in decimal and the sum of the rewards (an empty reward object
    // for an empty list).
    static void LogLevelUp(Game& pGame, const std::vector<RewardPtr>& pRewards, int32_t nLevel);
};

}  // namespace town
