// The state that resynchronises the session with the backend.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Sync : public Session::State {
  public:
    Sync() : State("Session+Sync") {}
};

}  // namespace town
