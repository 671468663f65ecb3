// The confirmation of a building's sale.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::SellBuildingConfirmation : public Session::State {
  public:
    SellBuildingConfirmation() : State("Session+SellBuildingConfirmation") {}
};

}  // namespace town
