// Turns rewards into saved game state and, with the item drops, into collectables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "economy/rewards/ItemDropCtor.h"
#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "platform/engine/Vector3.h"

namespace town {

class Simulated;
class Simulation;

// Writes rewards into the saved game and turns them into item drops in the world.
class RewardManager {
  public:
    // What a drop generation made: the reward's building labels (did text to instance labels)
    // and every drop's identity in creation order (callers record the last one's pickup).
    struct RewardDropResults {
        DictPtr buildingLabels;
        std::vector<Identity> dropIdentities;
    };

    // Drops thrown from the object's thought bubble, moved left by half its width.
    static std::shared_ptr<RewardDropResults> GenerateRewardDrops(const RewardPtr& reward,
                                                                  Simulation& simulation,
                                                                  Simulated& simulated,
                                                                  uint64_t utcNow,
                                                                  bool bonusReward);
    // Resource drops (currencies and xp divided into 1 to 5 drops unless bonusReward), then
    // one per building, recipe and movie, queued on the world's drop manager. A null reward is
    // logged and answers null.
    static std::shared_ptr<RewardDropResults> GenerateRewardDrops(const RewardPtr& reward,
                                                                  Simulation& simulation,
                                                                  platform::Vector3 dropPosition,
                                                                  uint64_t utcNow,
                                                                  bool bonusReward);
    // The name a dropped movie is reported under: "movie_" and the did in at least four digits.
    static std::string MovieDropName(int32_t movieDid);
    // Appends the factories of n drops sharing the amount (n random from 1 to 5, 1 on a device
    // without particles), the remainder on the last; with n >= amount, drops of 1.
    static void GenerateDividedRewardDrops(Simulation& simulation, int32_t resourceDid,
                                           std::vector<ItemDropCtorPtr>& rewardDrops,
                                           uint64_t utcNow, int32_t amountOfCurrentRewardToDrop,
                                           int32_t amountOfNextRewardToDrop);
    // Gives a drop sprite back to the world's pool.
    static bool ReleaseDisplayController(Simulation& simulation,
                                         const std::shared_ptr<IDisplayController>& dc);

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
