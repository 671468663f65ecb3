// The get-premium prompt mode: the prompt the insufficient-resources mode opens when premium
// currency itself is missing.
#pragma once

#include "session/SessionState.h"

namespace town {

class KXGUIEvent;

// Opened through `Session::GetJellyHandler`, whose seven mailbox values it takes. The prompt
// offers its accept and cancel buttons.
class Session::GetJelly : public Session::State {
  public:
    static constexpr const char* GET_JELLY = "GetJelly";

    GetJelly() : State("Session+GetJelly") {}

    // Dialog flags to the mailbox, "OpenMenu", then the prompt under the main view.
    void OnEnter(Session& session) override;
    void OnLeave(Session& session) override { (void)session; }
    // The town, its community event, its micro events and drops keep running.
    void OnUpdate(Session& session) override;
    // The prompt's unconsumed touches: every one is ignored.
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
        (void)evt;
        (void)session;
    }
};

}  // namespace town
