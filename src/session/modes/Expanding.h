// The mode entered from the store's land offer: every slot that can be bought now outlined, an
// accept button back to play, and a confirmation dialog for the slot whose sign is tapped.
#pragma once

#include "session/SessionState.h"

namespace town {

class KXGUIEvent;

class Session::Expanding : public Session::State {
  public:
    Expanding() : State("Session+Expanding") {}

    // The accept overlay, dialogs held for the play mode, the slots on offer outlined.
    void OnEnter(Session& session) override;
    // The outlines, the posted dialog and the guidance handler gone.
    void OnLeave(Session& session) override;
    // The world step with the drops' collection timers held.
    void OnUpdate(Session& session) override;
    // A TAP on a for-sale sign selects that slot and opens its dialog.
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);

    // The dialog of the selected slot; the one shown before is released.
    void ShowDialog(Session& session);
    // Buys the selected slot, or offers the missing resources; declining returns here.
    void PurchaseExpansion(Session& session);

    static constexpr const char* GUIDANCE_HANDLER = "expanding_ui";
};

}  // namespace town
