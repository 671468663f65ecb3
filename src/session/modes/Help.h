// The help mode.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Help : public Session::State {
  public:
    Help() : State("Session+Help") {}
};

}  // namespace town
