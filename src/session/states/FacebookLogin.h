// The state that signs in to the social network.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::FacebookLogin : public Session::State {
  public:
    FacebookLogin() : State("Session+FacebookLogin") {}
};

}  // namespace town
