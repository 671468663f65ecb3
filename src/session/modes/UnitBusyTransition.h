// Selecting a resident in a task opens its task window.
#pragma once

#include "session/Session.h"
#include "session/modes/SelectedStateTransition.h"

namespace town {

class Session::UnitBusyTransition : public SelectedStateTransition {
  public:
    explicit UnitBusyTransition(Simulated& targetSim)
        : SelectedStateTransition(targetSim, "UnitBusy") {}
};

}  // namespace town
