/*
 * Yields a result fixed at construction or load, ignoring game and trigger. The stored flag drives
 * the description, the evaluation and the saved "value".
 */
#include "quests/ConstantCondition.h"

#include "foundation/MVUtils.h"
#include "quests/ConditionState.h"

namespace town {

ConstantCondition::ConstantCondition(uint32_t id, bool value) : val(value) {
    Initialize(id, 1, LOAD_TOKEN, std::vector<std::string>{}, {});
}

std::shared_ptr<ConstantCondition> ConstantCondition::FromDict(const DictPtr& dict) {
    auto condition = std::make_shared<ConstantCondition>();
    // Any nonzero number reads as true, so a loaded 5 is written back by ToDict as 1.
    condition->val = MVUtils::LoadInt(dict, VALUE) != 0;
    condition->Parse(dict, LOAD_TOKEN, std::vector<std::string>{});
    return condition;
}

std::string ConstantCondition::Description(Game* /*game*/) const { return val ? "True" : "False"; }

void ConstantCondition::Evaluate(ConditionState& state, Game* /*game*/,
                                 const TriggerPtr& /*trigger*/) const {
    state.SelfExam = val ? ConditionResult::PASS : ConditionResult::FAIL;
}

DictPtr ConstantCondition::ToDict() const {
    DictPtr dict = LoadableCondition::ToDict();
    dict->Set(VALUE, val ? 1 : 0);
    return dict;
}

}  // namespace town
