// Restarts a game's reward cap as its record replays: the cap record asks, the economy's reward
// cap answers.
#pragma once

#include <cstdint>

namespace town {

// Service: a game's services.rewardCaps (the game a record applies to). Without it the cap keeps
// its counts.
class RewardCapService {
  public:
    virtual ~RewardCapService() = default;

    // Sets the cap's jelly and recipe counts and their expiration; nothing without a cap.
    virtual void ResetRewardCap(int32_t jelly, int32_t recipes, uint64_t expiration) = 0;
};

}  // namespace town
