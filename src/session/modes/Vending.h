// The vending stall's mode.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Vending : public Session::State {
  public:
    Vending() : State("Session+Vending") {}
};

}  // namespace town
