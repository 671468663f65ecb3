/*
 * Gathers the feature names into one set for lookup by text. Callers share that set through a
 * const reference and cannot change it.
 */
#include "gamestate/Features.h"

namespace town {

const std::unordered_set<std::string>& Features::FeatureSet() {
    // A local static is built once, even when several threads make the first call together.
    static const std::unordered_set<std::string> names = {
        FEATURE_TREASURE,
        FEATURE_DRIFTWOOD,
        FEATURE_DRIFTWOOD_TUTORIAL,
        FEATURE_JUST_IN_TIME_JJ_PURCHASES,
        FEATURE_EXPAND,
        FEATURE_EXPAND_BOARDWALK,
        FEATURE_DEBRIS_CLEARING,
        FEATURE_WISHES,
        FEATURE_WISH_FULL_POOL,
        FEATURE_INVENTORY_SOFT,
        FEATURE_STASHING_SOFT,
        FEATURE_SELLING_SOFT,
        FEATURE_MOVE_REJECT_LOCK,
        FEATURE_RECIPE_DROPS,
        FEATURE_AUTO_FEED_LOCKOUT,
        FEATURE_ALLOW_RANDOM_QUESTS,
        FEATURE_ALLOW_AUTO_QUESTS,
        FEATURE_ALLOW_PRODUCTION_SLOT_PURCHASE,
        FEATURE_TUTORIAL_COMPLETE,
    };
    return names;
}

}  // namespace town
