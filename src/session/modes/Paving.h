// The paving mode: each tap on bought land lays or lifts a path tile for a fixed price per tile;
// the tiles of one visit are recorded as one pave action.
#pragma once

#include <vector>

#include "content/Cost.h"
#include "gamestate/actions/PaveAction.h"
#include "session/SessionState.h"

namespace town {

class KXGUIEvent;

class Session::Paving : public Session::State {
  public:
    Paving() : State("Session+Paving") {}

    // The tile price, an empty total, the HUD's paving form, dialogs held for the play mode.
    void OnEnter(Session& session) override;
    // The visit's tiles recorded as one "np" when there are any.
    void OnLeave(Session& session) override;
    // The world step, the drops' collection timers advancing.
    void OnUpdate(Session& session) override;
    // Only a TAP counts: it lays or lifts the path on the tapped tile.
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);
    // The game is about to be saved (pause or quit): what this visit paid is recorded first, so
    // the saved game matches the live one, and the visit goes on with nothing pending.
    void BeforeSuspendSave(Session& session) override;

    // The tiles changed in this visit, each at most once: laying and lifting a tile cancel out.
    std::vector<PaveAction::PaveElement> workingList;
    // The price of one tile.
    CostPtr segmentCost;
    // The net amount paid in this visit; amounts may go negative.
    CostPtr totalCost;

  private:
    // One "np" of the working list and the total, then both start afresh.
    void RecordVisit(Session& session);
};

}  // namespace town
