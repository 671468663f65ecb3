// The mode of a land expansion under way.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Expanding : public Session::State {
  public:
    Expanding() : State("Session+Expanding") {}
};

}  // namespace town
