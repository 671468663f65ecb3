// The mode that offers the premium currency.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::GetJelly : public Session::State {
  public:
    GetJelly() : State("Session+GetJelly") {}
};

}  // namespace town
