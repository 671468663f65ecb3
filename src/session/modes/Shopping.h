// The store mode.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Shopping : public Session::State {
  public:
    Shopping() : State("Session+Shopping") {}

    // Tells the backend the player has left the store.
    static void FireFinishShoppingEvent(Session& session);
};

}  // namespace town
