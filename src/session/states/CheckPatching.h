// The state that checks the content for patches on the start-up road.
#pragma once

#include <string>

#include "session/SessionState.h"

namespace town {

class Session::CheckPatching : public Session::State {
  public:
    CheckPatching() : State("Session+CheckPatching") {}

    // Every event of a check the session starts, after the session's own listener.
    virtual void PatchingEventListener(const std::string& patchingEvent) { (void)patchingEvent; }
};

}  // namespace town
