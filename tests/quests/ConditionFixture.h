// Helpers of the condition tests: conditions and triggers from JSON text, and a guard that puts
// the installed condition queries back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "quests/ConditionFactory.h"
#include "quests/ConditionQueries.h"
#include "quests/ConditionState.h"
#include "world/simulation/Trigger.h"

namespace town::test {

inline DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }

inline ConditionPtr Load(const std::string& json) { return ConditionFactory::FromDict(Dict(json)); }

inline TriggerPtr Fire(const std::string& type, const std::string& data = "{}") {
    return std::make_shared<Trigger>(type, Dict(data));
}

inline TriggerPtr Tap(const std::string& button) {
    return Fire("ButtonTapAction", R"({"button_id":")" + button + R"("})");
}

// A fresh state of the condition.
inline std::unique_ptr<ConditionState> StateOf(const std::string& json) {
    return std::make_unique<ConditionState>(Load(json));
}

inline std::vector<uint32_t> MetIds(const ConditionState& state) {
    return state.Dehydrate().MetIds();
}

// Tests replace single queries; the installed ones come back afterwards.
class ConditionQueriesGuard {
  public:
    ConditionQueriesGuard()
        : taskName_(ConditionQueries::TaskName),
          timeLeft_(ConditionQueries::ActiveTaskTimeLeft),
          taskCount_(ConditionQueries::ActiveTaskCountForSimulated),
          costume_(ConditionQueries::CostumeName),
          recipe_(ConditionQueries::IsRecipeUnlocked),
          dialog_(ConditionQueries::DialogMatcher) {}
    ~ConditionQueriesGuard() {
        ConditionQueries::TaskName = taskName_;
        ConditionQueries::ActiveTaskTimeLeft = timeLeft_;
        ConditionQueries::ActiveTaskCountForSimulated = taskCount_;
        ConditionQueries::CostumeName = costume_;
        ConditionQueries::IsRecipeUnlocked = recipe_;
        ConditionQueries::DialogMatcher = dialog_;
    }
    ConditionQueriesGuard(const ConditionQueriesGuard&) = delete;
    ConditionQueriesGuard& operator=(const ConditionQueriesGuard&) = delete;

  private:
    decltype(ConditionQueries::TaskName) taskName_;
    decltype(ConditionQueries::ActiveTaskTimeLeft) timeLeft_;
    decltype(ConditionQueries::ActiveTaskCountForSimulated) taskCount_;
    decltype(ConditionQueries::CostumeName) costume_;
    decltype(ConditionQueries::IsRecipeUnlocked) recipe_;
    decltype(ConditionQueries::DialogMatcher) dialog_;
};

}  // namespace town::test
