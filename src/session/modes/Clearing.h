// The mode that clears debris.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Clearing : public Session::State {
  public:
    Clearing() : State("Session+Clearing") {}
};

}  // namespace town
