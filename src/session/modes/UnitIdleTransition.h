// Selecting a resident with no task opens its window.
#pragma once

#include "session/Session.h"
#include "session/modes/SelectedStateTransition.h"

namespace town {

class Session::UnitIdleTransition : public SelectedStateTransition {
  public:
    explicit UnitIdleTransition(Simulated& targetSim)
        : SelectedStateTransition(targetSim, "UnitIdle") {}
};

}  // namespace town
