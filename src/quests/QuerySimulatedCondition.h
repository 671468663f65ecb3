// A condition about the present town: how many objects, tasks or resources there are. It
// listens to every trigger and runs its query on each until it passes.
#pragma once

#include <memory>

#include "quests/MatchableCondition.h"

namespace town {

class QuerySimulatedCondition : public MatchableCondition {
  public:
    static constexpr const char* LOAD_TOKEN = "query_simulated";
    static constexpr size_t QUERIER = 0;

    static std::shared_ptr<QuerySimulatedCondition> FromDict(const DictPtr& dict);

    bool IsExpensiveToCalculate() const override { return true; }
    std::string Description(Game*) const override { return ""; }
    // The common keys and the registered properties, each as its target's text; the finder
    // keys are not written, so this form is for screens, not for loading back.
    DictPtr ToDict() const override;
};

}  // namespace town
