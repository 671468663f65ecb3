// The mode that pans the camera while a building moves in the edit mode.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::MoveBuildingPanningInEdit : public Session::State {
  public:
    MoveBuildingPanningInEdit() : State("Session+MoveBuildingPanningInEdit") {}
};

}  // namespace town
