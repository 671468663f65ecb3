/*
 * Runs the play mode with bars and a control strip over the game's selected object. Entry
 * activates them, each frame moves the strip along, and leaving takes them down before the play
 * mode's own leave. Touches that do not deselect fall through to the play mode, which may queue a
 * click on another object. The task object and the pan flag in the session properties are cleared
 * on entry and read on leaving, so whatever sets them must do so in between.
 */
#include "session/modes/SelectedPlaying.h"

#include <memory>
#include <optional>
#include <vector>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Value.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "presentation/KXCamera.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/NamebarGroup.h"
#include "session/modes/TaskCharacterSteps.h"
#include "session/modes/TimebarGroup.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"

namespace town {

namespace {

// The control set on top of the object's interaction state, when it holds a binding.
bool HasControls(const Simulated* simulated) {
    // An object without a control set and one with an empty set are treated alike: no strip is
    // shown.
    if (!simulated) return false;
    const ControlSetPtr controls = simulated->InteractionState().Controls();
    return controls && !controls->empty();
}

Simulated* Selected(const Session& session) {
    return session.TheGame() ? session.TheGame()->selected : nullptr;
}

}  // namespace

Session::SelectedPlaying::SelectedPlaying()
    : Playing("Session+SelectedPlaying"),
      timebarGroup(std::make_unique<TimebarGroup>()),
      m_pNamebarGroup(std::make_unique<NamebarGroup>()),
      interactionStrip(std::make_unique<InteractionStripMixin>()) {}

// Defined here, where the includes give the groups' full types, which the unique_ptr members need
// in order to destroy them.
Session::SelectedPlaying::~SelectedPlaying() = default;

void Session::SelectedPlaying::OnEnter(Session& session) {
    Playing::OnEnter(session);
    KXUIBuilder::MakeAndPushEmptyUI(
        &session, [this](KXGUIEvent& evt, Session* s) { HandleKXGUIEvent(evt, *s); });
    Simulated* selected = Selected(session);
    // Editable objects show their controls only in the edit modes.
    if (HasControls(selected) && !selected->InteractionState().IsEditable()) {
        interactionStrip->ActivateOnSelected(session);
        // Updated once straight away, so that the strip is in place before the first frame.
        interactionStrip->OnUpdate(session);
    }
    timebarGroup->ActivateOnSelected(session);
    m_pNamebarGroup->ActivateOnSelected(session);
    // Clears what an earlier visit left behind; otherwise OnLeave would select that visit's task
    // character or pan the camera again.
    session.properties->m_pTaskSimulated.reset();
    session.properties->m_bAutoPanToSimulatedOnLeave = false;
}

void Session::SelectedPlaying::OnUpdate(Session& session) {
    Playing::OnUpdate(session);
    // The selection is read after the play mode's frame, because the mailbox served there can
    // select another object.
    if (HasControls(Selected(session))) interactionStrip->OnUpdate(session);
    // Looking the tap up takes it, so one tap opens the character's window once.
    const Value tapped = session.CheckAsyncRequest(TASK_CHARACTER_SELECT);
    if (tapped.IsNull()) return;
    TaskCharacterSteps::PickTaskCharacter(session, tapped.AsInt32());
}

void Session::SelectedPlaying::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    if (evt.type == Quen::ZNEvent::TOUCH_END) {
        const std::shared_ptr<Game>& game = session.TheGame();
        // Guided play that restricts taps must not lose the selection it points at.
        if (game && game->simulation && game->simulation->Whitelisted()) return;
        // Read before the play mode's handler runs, since that one clears touchingSim at the end
        // of a tap. Null means the touch began on no object.
        const std::shared_ptr<Simulated>& touching = session.properties->touchingSim;
        if (!touching || touching.get() == Selected(session)) {
            session.ChangeState("Playing", true);
            CleanupTouchingSim(session);
            if (game) game->selected = nullptr;
            return;
        }
    }
    // A touch end on another object arrives here too: the play mode queues a click on it and the
    // current selection stays for now.
    Playing::HandleKXGUIEvent(evt, session);
}

void Session::SelectedPlaying::OnLeave(Session& session) {
    DeactivateTimeBarAndInteractionStrip(session);
    KXUIBuilder::ReleaseTopScreen();
    const std::shared_ptr<Game>& game = session.TheGame();
    // The new selection is made before the pan below, so the camera goes to the task character and
    // not to the object selected until now.
    if (session.properties->m_pTaskSimulated && game)
        game->selected = session.properties->m_pTaskSimulated.get();
    Simulated* selected = Selected(session);
    if (selected && session.properties->m_bAutoPanToSimulatedOnLeave && session.TheCamera)
        session.TheCamera->AutoPanToPosition(selected->PositionCenter(), 0.75f);
    Playing::OnLeave(session);
}

void Session::SelectedPlaying::DeactivateTimeBarAndInteractionStrip(Session& session) {
    timebarGroup->Deactivate(session);
    m_pNamebarGroup->Deactivate(session);
    interactionStrip->Deactivate(session);
}

}  // namespace town
