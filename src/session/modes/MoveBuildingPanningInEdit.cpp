/*
 * Pans the camera by touch while a building is being moved in edit mode. OnEnter puts up the edit
 * HUD, frees the camera and passes it the touch that began the pan. HandleKXGUIEvent then follows
 * that touch, updating the strip on moves, and changes to "MoveBuildingInEdit" once
 * MoveBuilding::EndsPan accepts an event. OnUpdate keeps the world stepping meanwhile, and OnLeave
 * takes the strip down.
 */
#include "session/modes/MoveBuildingPanningInEdit.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "presentation/KXCamera.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/MoveBuilding.h"
#include "session/modes/MoveBuildingPanningInPlacement.h"
#include "session/modes/Playing.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"

namespace town {

namespace {

// Null without a game as well as without a selection, so callers need a single check.
Simulated* Selected(const Session& session) {
    return session.TheGame() ? session.TheGame()->selected : nullptr;
}

}  // namespace
Session::MoveBuildingPanningInEdit::MoveBuildingPanningInEdit()
    : State("Session+MoveBuildingPanningInEdit"),
      interactionStrip(std::make_unique<InteractionStripMixin>()) {}

Session::MoveBuildingPanningInEdit::~MoveBuildingPanningInEdit() = default;

void Session::MoveBuildingPanningInEdit::OnEnter(Session& session) {
    Simulated* selected = Selected(session);
    if (!selected) {
        MVUtils::ErrorLog(Value("MoveBuildingPanningInEdit.OnEnter - selected is null"));
        session.ChangeState("Playing", true);
        // Everything below dereferences selected, so nothing more may run once the mode change is
        // asked for.
        return;
    }
    Session* const s = &session;
    // No paving button here.
    std::shared_ptr<KXGUIStandardScreen> hud = KXUIBuilder::MakeAndPushEditHud(
        s, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        [s] { Session::MoveBuilding::OpenInventoryFromEdit(*s, false); },
        [s] { s->ChangeState("Options", true); }, [s] { s->ChangeState("Playing", true); },
        nullptr);
    KXUIBuilder::PostStandardScreen(&session, hud);
    const ControlSetPtr controls = selected->InteractionState().Controls();
    // An editable object gets no strip even when it has controls; a null or empty control set
    // leaves the strip off too.
    if (controls && !controls->empty() && !selected->InteractionState().IsEditable())
        interactionStrip->ActivateOnSelected(session);
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(true, false, platform::Vector3());
    // Comes after the camera's input is switched on, so that the touch reaches a camera that
    // accepts it.
    MoveBuilding::HandPanningEventToCamera(session);
    selected->SetFootprintVisible(true);
}

void Session::MoveBuildingPanningInEdit::OnUpdate(Session& session) {
    Playing::StepWorld(session, true);
}

void Session::MoveBuildingPanningInEdit::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    if (MoveBuilding::EndsPan(evt.type)) {
        session.ChangeState("MoveBuildingInEdit", true);
    } else if (evt.type == Quen::ZNEvent::TOUCH_MOVE) {
        interactionStrip->OnUpdate(session);
    }
}

void Session::MoveBuildingPanningInEdit::OnLeave(Session& session) {
    // Not tied to the conditions in OnEnter, so it is also called when the strip was never
    // activated.
    interactionStrip->Deactivate(session);
}

}  // namespace town
