// The mode that pays for the selected debris, starts its clearing and goes back to play at once.
#pragma once

#include "session/SessionState.h"

namespace town {

class KXGUIEvent;
class Simulated;

// A pass-through: it acts once on entry; the change back to "Playing" is queued before the next
// frame, or the insufficient-resources dialog takes over.
class Session::Clearing : public Session::State {
  public:
    Clearing() : State("Session+Clearing") {}

    // Purchase of the game's selected object; nothing without a game or a selection.
    void OnEnter(Session& session) override;
    // The world keeps running; the drops' collection timers are held.
    void OnUpdate(Session& session) override;
    // Touches do nothing while the mode is current.
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);

    // Pays the clear cost, sends CLEAR, records "ds" and returns to play; short of money,
    // "Error" and the insufficient-resources dialog, whose accept retries.
    static void Purchase(Session& session, Simulated& debris);
};

}  // namespace town
