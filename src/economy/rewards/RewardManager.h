// Turns rewards into saved game state and, with the item drops, into collectables.
#pragma once

#include <cstdint>

#include "content/Reward.h"
#include "foundation/Dictionary.h"

namespace town {

// So far writing a reward into the saved game; the world drops come with item drops.
class RewardManager {
  public:
    // Each resource into its "amount_earned"; each building without a position as a new
    // unplaced farm "buildings" entry (collected and activated at collectionTime, rent ready
    // after the blueprint's "time.production" when it has one); recipes, costumes and movies
    // not yet listed appended to their farm lists. A null reward writes nothing. A building did
    // without a blueprint is a KeyNotFoundException, fewer labels than buildings an
    // ArgumentException.
    static void ApplyToGameState(const RewardPtr& reward, uint64_t collectionTime,
                                 const DictPtr& gameState);
};

}  // namespace town
