// The mode that moves a building being placed.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::MoveBuildingInPlacement : public Session::State {
  public:
    MoveBuildingInPlacement() : State("Session+MoveBuildingInPlacement") {}
};

}  // namespace town
