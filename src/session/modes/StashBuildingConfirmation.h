// The reason a building cannot be put into the inventory, shown during a move.
#pragma once

#include "session/SessionState.h"

namespace town {

class KXGUIEvent;

// A stash without a reason is carried out by the Stash control itself; this mode only
// explains a refusal and returns to the move.
class Session::StashBuildingConfirmation : public Session::State {
  public:
    StashBuildingConfirmation() : State("Session+StashBuildingConfirmation") {}

    // Setup, then the camera's user input off.
    void OnEnter(Session& session) override;
    // The world step with the drops' collection timers held.
    void OnUpdate(Session& session) override;
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);

    // Takes the posted object, its reason and the in-edit flag; without a reason straight back
    // to the move, silently; with one the reason with the portrait, OK going back.
    void Setup(Session& session);
};

}  // namespace town
