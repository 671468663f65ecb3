// The state that loads the own town, a step a frame.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::GameStarting : public Session::State {
  public:
    GameStarting() : State("Session+GameStarting") {}
};

}  // namespace town
