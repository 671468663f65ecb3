// The state that loads a friend's town, a step a frame.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::VisitGameStarting : public Session::State {
  public:
    VisitGameStarting() : State("Session+VisitGameStarting") {}
};

}  // namespace town
