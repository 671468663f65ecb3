// The edit mode: the edit HUD over the running town; a touch on an editable object picks it up
// and hands it to the edit move.
#pragma once

#include "session/modes/Playing.h"

namespace town {

class KXGUIEvent;

// The play mode's frame runs unchanged; only entering, leaving and touches differ.
class Session::Editing : public Session::Playing {
  public:
    // Tells the inventory mode to return here when it closes.
    static constexpr const char* FROM_EDIT = "FromEdit";

    Editing() : Playing("Session+Editing") {}

    // "OpenMenu", the edit HUD, dialogs interrupting at once, the camera free, the music.
    void OnEnter(Session& session) override;
    // "CloseMenu", the HUD forgotten, then the play mode's leave.
    void OnLeave(Session& session) override;
    // A touch begun on an editable object selects it and starts its edit move.
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session) override;
};

}  // namespace town
