// The mode that places a new building.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Placing : public Session::State {
  public:
    Placing() : State("Session+Placing") {}
};

}  // namespace town
