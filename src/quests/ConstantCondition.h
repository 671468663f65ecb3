// A condition with a fixed result: true passes, false fails, whatever the trigger.
#pragma once

#include <memory>

#include "quests/LoadableCondition.h"

namespace town {

class ConstantCondition : public LoadableCondition {
  public:
    static constexpr const char* LOAD_TOKEN = "constant";
    static constexpr const char* VALUE = "value";

    ConstantCondition() = default;
    // Count 1, keyword "constant", no relevant trigger type, no prerequisites.
    ConstantCondition(uint32_t id, bool val);
    // "value" (required; nonzero is true), then the common keys.
    static std::shared_ptr<ConstantCondition> FromDict(const DictPtr& dict);

    bool Value() const { return val; }
    // "True" or "False".
    std::string Description(Game* game) const override;
    // PASS or FAIL; the count is left as it is.
    void Evaluate(ConditionState& state, Game* game, const TriggerPtr& trigger) const override;
    // The common keys and "value": 1 or 0.
    DictPtr ToDict() const override;

  private:
    bool val = false;
};

}  // namespace town
