// A placeholder condition whose result a trigger sends to it (the guidance steps' default).
#pragma once

#include "quests/BaseCondition.h"
#include "world/simulation/Trigger.h"

namespace town {

class DumbCondition : public BaseCondition {
  public:
    static constexpr const char* TRIGGER_TYPE = "DumbCondition";
    static constexpr const char* STATUS = "status";

    // Count 1, relevant type "DumbCondition", no prerequisites.
    explicit DumbCondition(uint32_t id);

    // Shared triggers of type "DumbCondition" with data {"status": PASS} and {"status": FAIL}.
    static const TriggerPtr& PASS_TRIGGER();
    static const TriggerPtr& FAIL_TRIGGER();

    // "Dumb condition".
    std::string Description(Game* game) const override;
    // A "DumbCondition" trigger sets the result under its "status"; any other UNDECIDED.
    void Evaluate(ConditionState& state, Game* game, const TriggerPtr& trigger) const override;
};

}  // namespace town
