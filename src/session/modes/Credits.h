// The credits screen.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Credits : public Session::State {
  public:
    Credits() : State("Session+Credits") {}
};

}  // namespace town
