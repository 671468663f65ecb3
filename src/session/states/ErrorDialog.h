// The state that shows an error dialog: one button, its texts and action posted to the mailbox.
#pragma once

#include "session/SessionState.h"

namespace town {

class KXGUIEvent;

class Session::ErrorDialog : public Session::State {
  public:
    ErrorDialog() : State("Session+ErrorDialog") {}

    // Takes the five "error_message..." entries out of the mailbox and pushes a confirmation
    // dialog with their title, message, button label and action, the message at its scale and
    // the dialog at the main view's centre. The action decides where the game goes next.
    void OnEnter(Session& session) override;
    // Releases the top screen: the dialog.
    void OnLeave(Session& session) override;
    // The dialog's unconsumed touches: every one is ignored.
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
        (void)evt;
        (void)session;
    }
};

}  // namespace town
