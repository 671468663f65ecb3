// The age gate in front of the social login.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::FBAgeGate : public Session::State {
  public:
    FBAgeGate() : State("Session+FBAgeGate") {}
};

}  // namespace town
