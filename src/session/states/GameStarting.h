// The state that loads the own town, a step a frame.
#pragma once

#include <string>

#include "session/SessionState.h"

namespace town {

class Session::GameStarting : public Session::State {
  public:
    GameStarting() : State("Session+GameStarting") {}

    // Every event of a check the session starts, after the "CheckPatching" state's listener.
    virtual void PatchingEventListener(const std::string& patchingEvent, Session& session) {
        (void)patchingEvent;
        (void)session;
    }
};

}  // namespace town
