// The options menu.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Options : public Session::State {
  public:
    Options() : State("Session+Options") {}
};

}  // namespace town
