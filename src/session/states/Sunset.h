// The state of every new session: the end-of-service screen.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Sunset : public Session::State {
  public:
    Sunset() : State("Session+Sunset") {}
};

}  // namespace town
