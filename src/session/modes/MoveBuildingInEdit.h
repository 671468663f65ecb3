// The mode that moves a building in the edit mode.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::MoveBuildingInEdit : public Session::State {
  public:
    MoveBuildingInEdit() : State("Session+MoveBuildingInEdit") {}
};

}  // namespace town
