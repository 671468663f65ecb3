// The state that signs out of the social network.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::FacebookLogout : public Session::State {
  public:
    FacebookLogout() : State("Session+FacebookLogout") {}
};

}  // namespace town
