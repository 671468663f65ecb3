// The mode entered by a tap on a for-sale sign: the expansion dialog for the selected slot, bought
// at most once however often its OK fires.
#pragma once

#include "session/SessionState.h"

namespace town {

class KXGUIEvent;

class Session::NewExpansion : public Session::State {
  public:
    NewExpansion() : State("Session+NewExpansion") {}

    // The camera's input off, the dialog, dialogs held for the play mode.
    void OnEnter(Session& session) override;
    // "CloseMenu", the posted dialog dropped, the guidance handler removed.
    void OnLeave(Session& session) override;
    // The world step with the drops' collection timers held.
    void OnUpdate(Session& session) override;
    // The dialog takes every touch.
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);

    // The selected slot outlined and its expansion dialog at the centre of the view.
    void ShowDialog(Session& session);
    // Buys the selected slot once: its in-use flag is set under Session::expandLock before
    // anything is paid, and stays set after a purchase.
    void PurchaseExpansion(Session& session);

    static constexpr const char* GUIDANCE_HANDLER = "expansion_ui";
};

}  // namespace town
