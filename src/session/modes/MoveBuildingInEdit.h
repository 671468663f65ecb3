// The mode that moves an object standing in the town, under the edit HUD: drag it, tap another
// editable object to move that one instead, accept or reject it with the strip.
#pragma once

#include <memory>

#include "session/modes/MoveBuilding.h"

namespace town {

class KXGUIEvent;
class Simulated;

class Session::MoveBuildingInEdit : public Session::MoveBuilding {
  public:
    MoveBuildingInEdit() : MoveBuilding("Session+MoveBuildingInEdit") {}

    // The edit HUD, the strip with its callbacks, the move's start; then the base's entry.
    void OnEnter(Session& session) override;
    // Full hiding back on the HUD, then the base's leave.
    void OnLeave(Session& session) override;
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session) override;
    // "EditModePlace", the move recorded when the object moved, then the common accept.
    void AcceptPlacement(Session& session) override;

    // The strip's accept and reject callbacks.
    void LoadInteractionStrip(Session& session);
    void DeactivateInteractionStrip(Session& session);

    // A touch is in progress for this mode.
    bool m_bTouchBegan = false;
    // The current touch pans the camera or drags the object with the camera.
    bool userCameraActive = false;
    // The object the current touch began on.
    std::shared_ptr<Simulated> clickedSim;

  protected:
    bool StoodInTown(Session& session) override;

  private:
    void TouchBegan(Session& session, KXGUIEvent& evt);
    void TouchEnded(Session& session, KXGUIEvent& evt);
    void TouchMoved(Session& session, KXGUIEvent& evt);
    // A touch that began on another editable object and ended without dragging.
    void SwitchToClicked(Session& session);
};

}  // namespace town
