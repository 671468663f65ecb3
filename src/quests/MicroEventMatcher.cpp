/*
 * Builds a matcher from a dictionary's micro event id and turns that id into display text through
 * the definitions of the game's micro event manager.
 */
#include "quests/MicroEventMatcher.h"

#include <charconv>

#include "gamestate/Game.h"
#include "quests/MicroEventManager.h"

namespace town {

std::unique_ptr<MicroEventMatcher> MicroEventMatcher::FromDict(const DictPtr& dict) {
    auto matcher = std::make_unique<MicroEventMatcher>();
    matcher->RegisterProperty(MICRO_EVENT_ID, dict);
    return matcher;
}

std::string MicroEventMatcher::DescribeSubject(Game* game) const {
    const std::string target = GetTarget(MICRO_EVENT_ID);
    if (!game) return "did " + target;
    uint32_t did = 0;
    const auto [end, error] = std::from_chars(target.data(), target.data() + target.size(), did);
    // The whole text must be a number: "12x" parses as 12 but stops at the x, so no lookup is made
    // and the result is "did 12x".
    const auto data =
        error == std::errc() && end == target.data() + target.size() && game->microEventManager
            ? game->microEventManager->GetMicroEventData(static_cast<int32_t>(did), false)
            : nullptr;
    return data ? data->m_sName() : "did " + target;
}

}  // namespace town
