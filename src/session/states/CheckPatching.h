// The state that checks the content for patches on the start-up road.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::CheckPatching : public Session::State {
  public:
    CheckPatching() : State("Session+CheckPatching") {}
};

}  // namespace town
