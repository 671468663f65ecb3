// The age gate in front of the help.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::AgeGate : public Session::State {
  public:
    AgeGate() : State("Session+AgeGate") {}
};

}  // namespace town
