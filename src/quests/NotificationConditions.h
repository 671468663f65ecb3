// The notifications' condition states, made by the condition engine.
#pragma once

#include "services/store/NotificationConditionService.h"

namespace town {

// Each notification gets a ConditionState of the condition ConditionFactory makes from its
// dictionary.
class NotificationConditions : public NotificationConditionService {
  public:
    std::unique_ptr<State> FromDict(const DictPtr& conditions) const override;
};

}  // namespace town
