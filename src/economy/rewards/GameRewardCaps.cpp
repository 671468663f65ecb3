/*
 * Passes a reset on to the game's reward cap; without a cap the call does nothing.
 */
#include "economy/rewards/GameRewardCaps.h"

#include "economy/rewards/RewardCap.h"
#include "gamestate/Game.h"

namespace town {

void GameRewardCaps::ResetRewardCap(int32_t jelly, int32_t recipes, uint64_t expiration) {
    if (game_.rewardCap) game_.rewardCap->Reset(jelly, recipes, expiration);
}

}  // namespace town
