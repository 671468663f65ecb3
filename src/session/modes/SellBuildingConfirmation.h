// The confirmation of a building's sale, or the reason it cannot be sold.
#pragma once

#include "session/SessionState.h"

namespace town {

class KXGUIEvent;
class Simulated;

// Interrupts a move: declining goes back to the moving mode it came from, a sale ends the move.
class Session::SellBuildingConfirmation : public Session::State {
  public:
    SellBuildingConfirmation() : State("Session+SellBuildingConfirmation") {}

    // Setup, then the camera's user input off.
    void OnEnter(Session& session) override;
    // The world step with the drops' collection timers held.
    void OnUpdate(Session& session) override;
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);

    // Takes the posted object, its reason and the in-edit flag; without a reason the sale is
    // offered at the store's sell price, with one the reason is shown with the portrait.
    void Setup(Session& session);
    // Credits the sell price once, records the sale, takes the residents and the obstacle
    // flags the building holds out of the world and goes to the play or the edit mode. An
    // unpaid store object earns nothing: it goes back to the store as a denied placement does.
    static void SellSimulated(Session& session, Simulated& toSell);
    // "CloseMenu" and the moving mode the press came from, in a new screen context.
    static void BackToMove(Session& session, bool inEdit);
};

}  // namespace town
