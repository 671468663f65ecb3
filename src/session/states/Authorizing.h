// The state that signs in with the backend: the start of the start-up road.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Authorizing : public Session::State {
  public:
    Authorizing() : State("Session+Authorizing") {}
};

}  // namespace town
