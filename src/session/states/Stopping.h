// The state of a quitting app: it does nothing.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Stopping : public Session::State {
  public:
    Stopping() : State("Session+Stopping") {}
};

}  // namespace town
