// Builds the trigger that asks observers to check their conditions again without a new event.
#pragma once

#include <memory>

#include "world/simulation/Trigger.h"

namespace town {

class ReevaluateTrigger {
  public:
    static constexpr const char* TYPE = "reevaluate";

    // Type "reevaluate", empty data, time stamp 0, no target and no drop id.
    static std::shared_ptr<Trigger> CreateTrigger() {
        return std::make_shared<Trigger>(TYPE, Dictionary::Create());
    }
};

}  // namespace town
