// Matches an unlock by kind and id; a recipe already unlocked matches whatever the trigger.
#pragma once

#include <memory>

#include "quests/Matcher.h"

namespace town {

class UnlockableMatcher : public Matcher {
  public:
    static constexpr const char* UNLOCKABLE_TYPE = "unlockable_type";
    static constexpr const char* UNLOCKABLE_ID = "unlockable_id";
    static constexpr const char* RECIPE = "recipe";

    static std::unique_ptr<UnlockableMatcher> FromDict(const DictPtr& dict);
    // 1 for an unlocked recipe target; else the default matches of kind and id.
    uint32_t MatchAmount(Game* game, const DictPtr& data) const override;
    // "!!COND_SECRET_RECIPE" for recipes; any other kind is logged and gives empty text.
    std::string DescribeSubject(Game* game) const override;
};

}  // namespace town
