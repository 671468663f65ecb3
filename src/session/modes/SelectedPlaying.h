// The play mode with one world object selected: its strip, timebar and namebar shown, a second
// tap or a tap on the ground deselecting it.
#pragma once

#include <memory>

#include "session/modes/Playing.h"

namespace town {

// One shared instance; the bar groups and the strip follower live as long as it does, their
// widgets only between OnEnter and OnLeave. The game's selected object is set before entry.
class Session::SelectedPlaying : public Session::Playing {
  public:
    // The mailbox key under which the bars post the did (int) of a tapped task character.
    static constexpr const char* TASK_CHARACTER_SELECT = "task_character_select";

    SelectedPlaying();
    ~SelectedPlaying() override;

    // The play mode's entry, an empty screen taking the unconsumed touches, the strip of a
    // non-editable object with controls, then the bars.
    void OnEnter(Session& session) override;
    // The play mode's frame, the strip following the object, a tapped task character routed
    // to its window.
    void OnUpdate(Session& session) override;
    // While guided play whitelists objects a touch end does nothing; a touch end on the ground
    // or on the selected object deselects; everything else is the play mode's.
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session) override;
    // The bars and the strip go, the empty screen goes, a chosen task character becomes the
    // selection, the camera pans when asked to; then the play mode's leave.
    void OnLeave(Session& session) override;

    // The timebar group, the namebar group, then the strip.
    void DeactivateTimeBarAndInteractionStrip(Session& session);

    const std::unique_ptr<TimebarGroup> timebarGroup;
    const std::unique_ptr<NamebarGroup> m_pNamebarGroup;
    const std::unique_ptr<InteractionStripMixin> interactionStrip;
};

}  // namespace town
