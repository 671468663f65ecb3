// The mode of a real-money purchase.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::InAppPurchasing : public Session::State {
  public:
    InAppPurchasing() : State("Session+InAppPurchasing") {}
};

}  // namespace town
