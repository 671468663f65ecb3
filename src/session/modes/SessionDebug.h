// The debug menu.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::SessionDebug : public Session::State {
  public:
    SessionDebug() : State("Session+SessionDebug") {}
};

}  // namespace town
