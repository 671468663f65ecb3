/*
 * Pans the camera while a new building waits to be placed. OnEnter pushes an empty screen whose
 * events come to HandleKXGUIEvent, shows the strip, registers the screen with the guidance and
 * hands the running touch to the camera. When the pan ends, control passes to
 * "MoveBuildingInPlacement", and OnLeave undoes the strip, the screen and the guidance handler.
 * Unlike its edit twin, the mode carries on without a selected object.
 */
#include "session/modes/MoveBuildingPanningInPlacement.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "guidance/GuidanceService.h"
#include "presentation/KXCamera.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/MoveBuilding.h"
#include "session/modes/MoveBuildingPanningInEdit.h"
#include "session/modes/Playing.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"

namespace town {

namespace {

Simulated* Selected(const Session& session) {
    return session.TheGame() ? session.TheGame()->selected : nullptr;
}

// Null without a game or without a guidance service; both OnEnter and OnLeave then skip the
// guidance steps.
GuidanceService* GuidanceOf(const Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game ? game->services.guidance.get() : nullptr;
}

}  // namespace
Session::MoveBuildingPanningInPlacement::MoveBuildingPanningInPlacement()
    : State("Session+MoveBuildingPanningInPlacement"),
      interactionStrip(std::make_unique<InteractionStripMixin>()) {}

Session::MoveBuildingPanningInPlacement::~MoveBuildingPanningInPlacement() = default;

void Session::MoveBuildingPanningInPlacement::OnEnter(Session& session) {
    std::shared_ptr<KXGUIScreen> screen = KXUIBuilder::MakeAndPushEmptyUI(
        &session, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); });
    if (Simulated* selected = Selected(session)) {
        const ControlSetPtr controls = selected->InteractionState().Controls();
        // IsEditable is not asked here, unlike in the edit twin: having controls is enough for the
        // strip.
        if (controls && !controls->empty()) interactionStrip->ActivateOnSelected(session);
    }
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(true, false, platform::Vector3());
    if (GuidanceService* guidance = GuidanceOf(session)) {
        std::vector<std::shared_ptr<KXGUIScreen>> screens;
        // Without a screen the handler is still registered, with an empty list instead of a null
        // entry.
        if (screen) screens.push_back(screen);
        // OnLeave removes the handler by this same name, so the two calls must keep using one
        // constant.
        guidance->RegisterUiHandler(session, MOVEBUILDING_UI_HANDLER, std::move(screens));
        guidance->EnableSimulationHandler(session, true);
    }
    MoveBuilding::HandPanningEventToCamera(session);
    if (Simulated* selected = Selected(session)) selected->SetFootprintVisible(true);
}

void Session::MoveBuildingPanningInPlacement::OnUpdate(Session& session) {
    Playing::StepWorld(session, true);
}

void Session::MoveBuildingPanningInPlacement::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    if (MoveBuilding::EndsPan(evt.type)) {
        SessionProperties& properties = *session.properties;
        // Done before the mode change, while the strip has not yet been deactivated by OnLeave. If
        // the flag is already set, the buttons are left as they are.
        if (!properties.isInteractionStripActive) {
            properties.isInteractionStripActive = true;
            interactionStrip->EnableButtons(session, true);
        }
        session.ChangeState("MoveBuildingInPlacement", true);
    } else if (evt.type == Quen::ZNEvent::TOUCH_MOVE) {
        interactionStrip->OnUpdate(session);
    }
}

void Session::MoveBuildingPanningInPlacement::OnLeave(Session& session) {
    interactionStrip->Deactivate(session);
    // Releases whatever is on top and not a remembered screen, so the empty screen from OnEnter
    // must be the top one by now.
    KXUIBuilder::ReleaseTopScreen();
    if (GuidanceService* guidance = GuidanceOf(session))
        guidance->RemoveHandler(MOVEBUILDING_UI_HANDLER);
    // Posted on every leave, whichever mode comes next.
    session.AddAsyncResponse(Session::MoveBuilding::SILENT_ENTER,
                             Value::FromObject(std::make_shared<bool>(true)), false);
}

}  // namespace town
