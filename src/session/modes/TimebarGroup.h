// The two timebars of the selected mode: the selected object's and that of the unit doing a task
// at it.
#pragma once

#include <memory>

#include "session/Session.h"
#include "session/modes/TimebarMixin.h"

namespace town {

class Session::TimebarGroup {
  public:
    // Both bars are made here and reused.
    TimebarGroup()
        : timebar(std::make_unique<TimebarMixin>()),
          taskAtBuildingTimebar(std::make_unique<TimebarMixin>()) {}

    const std::unique_ptr<TimebarMixin> timebar;
    const std::unique_ptr<TimebarMixin> taskAtBuildingTimebar;
};

}  // namespace town
