// The mode that pans the camera while a building being placed moves.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::MoveBuildingPanningInPlacement : public Session::State {
  public:
    MoveBuildingPanningInPlacement() : State("Session+MoveBuildingPanningInPlacement") {}
};

}  // namespace town
