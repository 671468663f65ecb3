// The community event mode.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::CommunityEventSession : public Session::State {
  public:
    CommunityEventSession() : State("Session+CommunityEventSession") {}
};

}  // namespace town
