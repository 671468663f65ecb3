// The store mode.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Shopping : public Session::State {
  public:
    Shopping() : State("Session+Shopping") {}
};

}  // namespace town
