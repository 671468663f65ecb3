// The names of the game features that content can unlock.
#pragma once

#include <string>
#include <unordered_set>

namespace town {

// Gives code one constant for each feature's text key, and FeatureSet gives the same keys as a
// set, so that a text can be checked against the known features. The set's list is written out by
// hand: a new constant is missing from FeatureSet until it is added there too.
class Features {
  public:
    // These are plain C strings, so == between two of them compares addresses; compare them as
    // std::string or look them up in FeatureSet.
    static constexpr const char* FEATURE_TREASURE = "allow_treasure";
    static constexpr const char* FEATURE_DRIFTWOOD = "allow_driftwood";
    static constexpr const char* FEATURE_DRIFTWOOD_TUTORIAL = "allow_driftwood_tutorial";
    static constexpr const char* FEATURE_JUST_IN_TIME_JJ_PURCHASES = "jit_jj_purchases";
    static constexpr const char* FEATURE_EXPAND = "purchase_expansions";
    static constexpr const char* FEATURE_EXPAND_BOARDWALK = "purchase_expansions_boardwalk";
    static constexpr const char* FEATURE_DEBRIS_CLEARING = "debris_clearing";
    static constexpr const char* FEATURE_WISHES = "resident_wishes";
    static constexpr const char* FEATURE_WISH_FULL_POOL = "resident_wishes_full_pool";
    static constexpr const char* FEATURE_INVENTORY_SOFT = "inventory_soft";
    static constexpr const char* FEATURE_STASHING_SOFT = "stash_soft";
    static constexpr const char* FEATURE_SELLING_SOFT = "sell_soft";
    static constexpr const char* FEATURE_MOVE_REJECT_LOCK = "move_reject_lock";
    static constexpr const char* FEATURE_RECIPE_DROPS = "recipe_drops";
    static constexpr const char* FEATURE_AUTO_FEED_LOCKOUT = "autofeed";
    static constexpr const char* FEATURE_ALLOW_RANDOM_QUESTS = "allow_random_quests";
    static constexpr const char* FEATURE_ALLOW_AUTO_QUESTS = "allow_auto_quests";
    static constexpr const char* FEATURE_ALLOW_PRODUCTION_SLOT_PURCHASE =
        "allow_production_slot_purchase";
    // The key does not follow from the constant's name, so search for both when tracing this
    // feature.
    static constexpr const char* FEATURE_TUTORIAL_COMPLETE = "unrestrict_clicks";

    // Every name above, filled on first use.
    static const std::unordered_set<std::string>& FeatureSet();
};

}  // namespace town
