// The window of a busy resident.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::UnitBusy : public Session::State {
  public:
    UnitBusy() : State("Session+UnitBusy") {}
};

}  // namespace town
