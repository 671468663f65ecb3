// The state that drops the game and starts the start-up road again.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::GameStopping : public Session::State {
  public:
    GameStopping() : State("Session+GameStopping") {}
};

}  // namespace town
