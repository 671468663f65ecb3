// The paving mode.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Paving : public Session::State {
  public:
    Paving() : State("Session+Paving") {}
};

}  // namespace town
