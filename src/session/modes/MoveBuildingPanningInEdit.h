// The edit-move twin of the placement's panning mode; no mode changes to it.
#pragma once

#include <memory>

#include "session/Session.h"
#include "session/SessionState.h"

namespace town {

class KXGUIEvent;

class Session::MoveBuildingPanningInEdit : public Session::State {
  public:
    MoveBuildingPanningInEdit();
    ~MoveBuildingPanningInEdit() override;

    // Without a selected object back to "Playing"; otherwise the edit HUD, the strip of a
    // non-editable object with controls, the camera free, the kept touch handed to it.
    void OnEnter(Session& session) override;
    void OnUpdate(Session& session) override;
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);
    void OnLeave(Session& session) override;

    const std::unique_ptr<InteractionStripMixin> interactionStrip;
};

}  // namespace town
