// The mode that offers a land expansion.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::NewExpansion : public Session::State {
  public:
    NewExpansion() : State("Session+NewExpansion") {}
};

}  // namespace town
