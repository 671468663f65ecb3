// The rewards of chests dug up in the shared friend town, tallied in the player's private
// backend data until the home town pays them out.
#pragma once

#include <memory>

#include "content/Reward.h"

namespace town {

class CirrantDictionary;
class CirrantUser;

class FriendTreasureTally {
  public:
    FriendTreasureTally() = delete;

    static constexpr const char* REWARD_KEY = "KXJT_friends_reward_key";
    static constexpr const char* COIN_KEY = "KXJT_friends_coinreward_key";
    static constexpr const char* JELLY_KEY = "KXJT_friends_jellyreward_key";
    static constexpr const char* XP_KEY = "KXJT_friends_xpreward_key";
    static constexpr const char* CHESTS_KEY = "KXJT_friends_chestscollected_key";

    // Into privateData[REWARD_KEY] (made when absent): the reward's soft currency, premium
    // currency and experience onto their counters (a missing counter counts 0; other
    // resources are not carried home), and one chest.
    static void Add(CirrantDictionary& privateData, const RewardPtr& reward);
    // A claim by the user: tallied into its private data and the profile sent. A user without
    // user data tallies nothing and is warned of.
    static void Claim(CirrantUser* user, const RewardPtr& reward);
};

}  // namespace town
