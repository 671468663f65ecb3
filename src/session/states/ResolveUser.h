// The state that resolves which account and which save to play.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::ResolveUser : public Session::State {
  public:
    ResolveUser() : State("Session+ResolveUser") {}
};

}  // namespace town
