// The inventory mode.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Inventory : public Session::State {
  public:
    Inventory() : State("Session+Inventory") {}
};

}  // namespace town
