// The reward-cap service answered by a game's reward cap.
#pragma once

#include <cstdint>

#include "economy/rewards/RewardCapService.h"

namespace town {

class Game;

class GameRewardCaps : public RewardCapService {
  public:
    explicit GameRewardCaps(Game& game) : game_(game) {}

    void ResetRewardCap(int32_t jelly, int32_t recipes, uint64_t expiration) override;

  private:
    Game& game_;
};

}  // namespace town
