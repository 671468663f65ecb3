/*
 * Asks the crafting service about a recipe target before falling back to the base class's trigger
 * matching, and describes that target by a text key.
 */
#include "quests/UnlockableMatcher.h"

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"

namespace town {

std::unique_ptr<UnlockableMatcher> UnlockableMatcher::FromDict(const DictPtr& dict) {
    auto matcher = std::make_unique<UnlockableMatcher>();
    matcher->RegisterProperty(UNLOCKABLE_TYPE, dict);
    matcher->RegisterProperty(UNLOCKABLE_ID, dict);
    return matcher;
}

uint32_t UnlockableMatcher::MatchAmount(Game* game, const DictPtr& data) const {
    // A guard that fails, an id that does not parse and a recipe still locked all fall through to
    // the trigger match below, so this shortcut can add a match but not refuse one.
    if (game && game->services.crafting && IsRequired(UNLOCKABLE_TYPE) &&
        GetTarget(UNLOCKABLE_TYPE) == RECIPE && IsRequired(UNLOCKABLE_ID))
        if (const std::optional<int32_t> id = ParseInt32(GetTarget(UNLOCKABLE_ID)))
            if (game->services.crafting->IsRecipeUnlocked(*id)) return 1;
    return Matcher::MatchAmount(game, data);
}

std::string UnlockableMatcher::DescribeSubject(Game* /*game*/) const {
    const std::string type = GetTarget(UNLOCKABLE_TYPE);
    if (type == RECIPE) return "!!COND_SECRET_RECIPE";
    MVUtils::ErrorLog("Trying to describe an unkown unlockable type! type=" + type);
    return "";
}

}  // namespace town
