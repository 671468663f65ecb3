// The confirmation of a building put into the inventory.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::StashBuildingConfirmation : public Session::State {
  public:
    StashBuildingConfirmation() : State("Session+StashBuildingConfirmation") {}
};

}  // namespace town
