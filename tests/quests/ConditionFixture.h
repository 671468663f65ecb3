// Helpers of the condition tests: conditions and triggers from JSON text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "quests/ConditionFactory.h"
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

}  // namespace town::test
