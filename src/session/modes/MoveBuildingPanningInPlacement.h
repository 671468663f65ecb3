// The mode that pans the camera while a placement waits: it lasts from the pan's start to the
// end of that touch, then hands back to the placement.
#pragma once

#include <memory>

#include "session/Session.h"
#include "session/SessionState.h"

namespace town {

class KXGUIEvent;

class Session::MoveBuildingPanningInPlacement : public Session::State {
  public:
    static constexpr const char* MOVEBUILDING_UI_HANDLER = "movebuildingpanninginplacement_ui";

    MoveBuildingPanningInPlacement();
    ~MoveBuildingPanningInPlacement() override;

    // An empty screen, the strip, the camera free, the kept touch handed to the camera.
    void OnEnter(Session& session) override;
    // The world step; the footprint is not recoloured.
    void OnUpdate(Session& session) override;
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);
    // The strip and the screen go; the placement re-enters without the pick-up sound.
    void OnLeave(Session& session) override;

    const std::unique_ptr<InteractionStripMixin> interactionStrip;
};

}  // namespace town
