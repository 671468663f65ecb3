/*
 * Turns the target of a quest, task or costume matcher into a subject for descriptions: each
 * DescribeSubject hands its own name lookup to one shared template, which falls back to the raw
 * target.
 */
#include "quests/KeyMatchers.h"

#include "gamestate/Game.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"

namespace town {

namespace {

// The name a lookup finds for the target did, else the text without a game: "did 7".
template <class Lookup>
std::string DidSubject(const Matcher& matcher, const char* key, Game* game, Lookup lookup) {
    // GetTarget throws when the condition data lacked the key.
    const std::string did = matcher.GetTarget(key);
    // A target that is no int32, such as the comparison text ">= 5", skips the lookup and gives
    // "did >= 5".
    if (game)
        if (const std::optional<int32_t> n = Matcher::ParseInt32(did))
            if (std::optional<std::string> name = lookup(*game, *n)) return *name;
    return "did " + did;
}

}  // namespace

std::string QuestMatcher::DescribeSubject(Game* game) const {
    return DidSubject(*this, KEY, game, [](Game& g, int32_t did) -> std::optional<std::string> {
        // Negative dids stop here, since the cast below would turn -1 into 4294967295.
        if (!g.questManager || did < 0) return std::nullopt;
        auto definition = g.questManager->GetQuestDefinition(static_cast<uint32_t>(did));
        return definition ? definition->Name() : std::nullopt;
    });
}

std::string TaskMatcher::DescribeSubject(Game* game) const {
    return DidSubject(*this, KEY, game, [](Game& g, int32_t did) -> std::optional<std::string> {
        return g.services.tasks ? g.services.tasks->TaskName(did) : std::nullopt;
    });
}

std::string CostumeMatcher::DescribeSubject(Game* game) const {
    return DidSubject(*this, KEY, game, [](Game& g, int32_t did) -> std::optional<std::string> {
        return g.services.costumes ? g.services.costumes->CostumeName(did) : std::nullopt;
    });
}

}  // namespace town
