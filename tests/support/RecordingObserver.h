// A trigger observer for tests that keeps every trigger the game routes, in order.
#pragma once

#include <vector>

#include "world/simulation/ITriggerObserver.h"

namespace town::test {

class RecordingObserver : public ITriggerObserver {
  public:
    void ProcessTrigger(const TriggerPtr& trigger, Game& /*game*/) override {
        triggers.push_back(trigger);
    }
    std::vector<TriggerPtr> triggers;
};

}  // namespace town::test
