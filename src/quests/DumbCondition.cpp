/*
 * Takes its result from the trigger: the two shared triggers carry a ConditionResult as a number
 * under the status key, and Evaluate casts it back.
 */
#include "quests/DumbCondition.h"

#include "foundation/MVUtils.h"
#include "quests/ConditionState.h"

namespace town {

namespace {

TriggerPtr StatusTrigger(ConditionResult result) {
    auto data = Dictionary::Create();
    data->Set(DumbCondition::STATUS, static_cast<int32_t>(result));
    return std::make_shared<Trigger>(DumbCondition::TRIGGER_TYPE, data);
}

}  // namespace

DumbCondition::DumbCondition(uint32_t id) {
    Initialize(id, 1, std::vector<std::string>{TRIGGER_TYPE}, {});
}

const TriggerPtr& DumbCondition::PASS_TRIGGER() {
    // Built on the first call and handed to every later caller, so its data must stay unchanged.
    static const TriggerPtr trigger = StatusTrigger(ConditionResult::PASS);
    return trigger;
}

const TriggerPtr& DumbCondition::FAIL_TRIGGER() {
    static const TriggerPtr trigger = StatusTrigger(ConditionResult::FAIL);
    return trigger;
}

std::string DumbCondition::Description(Game* /*game*/) const { return "Dumb condition"; }

void DumbCondition::Evaluate(ConditionState& state, Game* /*game*/,
                             const TriggerPtr& trigger) const {
    // Each evaluation overwrites the result, so an unrelated trigger after a PASS returns the
    // state to UNDECIDED.
    if (IsTypeApplicable(*trigger))
        state.SelfExam = static_cast<ConditionResult>(MVUtils::LoadInt(trigger->Data(), STATUS));
    else
        state.SelfExam = ConditionResult::UNDECIDED;
}

}  // namespace town
