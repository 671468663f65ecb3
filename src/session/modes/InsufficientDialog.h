// The dialog of too few resources.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::InsufficientDialog : public Session::State {
  public:
    InsufficientDialog() : State("Session+InsufficientDialog") {}
};

}  // namespace town
