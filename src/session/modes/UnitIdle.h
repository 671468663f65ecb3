// The window of an idle resident.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::UnitIdle : public Session::State {
  public:
    UnitIdle() : State("Session+UnitIdle") {}
};

}  // namespace town
