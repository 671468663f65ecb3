// The matchers of one data key matched by its text: quests, tasks, costumes, expansions,
// paving, buttons and redemptions.
#pragma once

#include <memory>

#include "quests/Matcher.h"

namespace town {

// One key registered from the condition data with the default match.
template <class Self>
class OneKeyMatcher : public Matcher {
  public:
    static std::unique_ptr<Self> FromDict(const DictPtr& dict) {
        auto matcher = std::make_unique<Self>();
        matcher->RegisterProperty(Self::KEY, dict);
        return matcher;
    }
};

// With a game, the name of the quest definition of the target did; else "did " + the did.
class QuestMatcher : public OneKeyMatcher<QuestMatcher> {
  public:
    static constexpr const char* DEFINITION_ID = "quest_id";
    static constexpr const char* KEY = DEFINITION_ID;
    std::string DescribeSubject(Game* game) const override;
};

// With a game, the name of the task's definition; else "did " + the did.
class TaskMatcher : public OneKeyMatcher<TaskMatcher> {
  public:
    static constexpr const char* DEFINITION_ID = "task_id";
    static constexpr const char* KEY = DEFINITION_ID;
    std::string DescribeSubject(Game* game) const override;
};

// With a game, the costume's name; else "did " + the did.
class CostumeMatcher : public OneKeyMatcher<CostumeMatcher> {
  public:
    static constexpr const char* DEFINITION_ID = "costume_id";
    static constexpr const char* KEY = DEFINITION_ID;
    std::string DescribeSubject(Game* game) const override;
};

class ExpansionMatcher : public OneKeyMatcher<ExpansionMatcher> {
  public:
    static constexpr const char* EXPANSION_ID = "expansion_id";
    static constexpr const char* KEY = EXPANSION_ID;
    std::string DescribeSubject(Game*) const override { return "expand"; }
};

class PaveMatcher : public OneKeyMatcher<PaveMatcher> {
  public:
    static constexpr const char* PAVE_TYPE = "pave_type";
    static constexpr const char* KEY = PAVE_TYPE;
    std::string DescribeSubject(Game*) const override { return "path"; }
};

class ButtonTapMatcher : public OneKeyMatcher<ButtonTapMatcher> {
  public:
    static constexpr const char* BUTTON_ID = "button_id";
    static constexpr const char* KEY = BUTTON_ID;
    std::string DescribeSubject(Game*) const override { return "button_tap"; }
};

class RedemptionMatcher : public OneKeyMatcher<RedemptionMatcher> {
  public:
    static constexpr const char* REDEMPTION_ID = "redemption_id";
    static constexpr const char* KEY = REDEMPTION_ID;
    std::string DescribeSubject(Game*) const override { return "redeem offer"; }
};

}  // namespace town
