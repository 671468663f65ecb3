/*
 * Runs the mode in which a touch picks up an object in the town so it can be moved. Entering
 * builds the edit HUD and points the managers' dialog requests at the dialog mode; the per-frame
 * step is inherited from the play mode. A touch that begins on an editable object leaves the
 * object in the session's mailbox and the touch position in its properties, then changes to the
 * edit move. The HUD pointer in the session's properties links the methods: entering stores it,
 * touches re-enable it and leaving clears it.
 */
#include "session/modes/Editing.h"

#include <memory>
#include <string>
#include <vector>

#include "economy/events/CommunityEventManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "guidance/GuidanceService.h"
#include "platform/engine/Ray.h"
#include "presentation/KXCamera.h"
#include "presentation/SoundService.h"
#include "quests/QuestManager.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/MoveBuilding.h"
#include "session/modes/SelectionPrioritizer.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"

namespace town {

void Session::Editing::OnEnter(Session& session) {
    PlaySound(session, std::string("OpenMenu"));
    Session* const s = &session;
    std::shared_ptr<KXGUIStandardScreen> hud = KXUIBuilder::MakeAndPushEditHud(
        s, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        [s] { MoveBuilding::OpenInventoryFromEdit(*s, true); },
        [s] { s->ChangeState("Options", true); }, [s] { s->ChangeState("Playing", true); },
        [s] { s->ChangeState("Paving", true); });
    session.properties->playingHud = hud;
    if (const std::shared_ptr<Game>& game = session.TheGame()) {
        // Dialogs interrupt the edit mode at once.
        auto showDialogs = [s] { s->ChangeState("ShowingDialog", true); };
        if (game->dropManager) game->dropManager->SetDialogNeededCallback(showDialogs);
        if (game->questManager) game->questManager->SetOnShowDialogCallback(showDialogs);
        if (game->communityEventManager)
            game->communityEventManager->DialogNeededCallback = showDialogs;
    }
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(true, false, platform::Vector3());
    // The camera and the managers are each tested on their own, so a session without one of them
    // still enters the mode and skips just that step.
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game && game->services.sounds)
        game->services.sounds->StartPlay(session.TheSoundEffectManager, session.musicManager.get(),
                                         "InGame");
    KXUIBuilder::ShowEditModeChildren(hud.get());
    if (GuidanceService* guidance = game ? game->services.guidance.get() : nullptr) {
        std::vector<std::shared_ptr<KXGUIScreen>> screens;
        // Without a HUD the handler is still registered, with an empty screen list.
        if (hud) screens.push_back(KXUIBuilder::HudScreen(hud));
        guidance->RegisterUiHandler(session, PLAYING_UI_HANDLER, std::move(screens));
        guidance->EnableSimulationHandler(session, true);
    }
    if (game && game->dropManager) game->dropManager->MarkForClearCurrentDrops();
}

// Drops this mode's reference to the HUD before the inherited leave runs, so Playing::OnLeave
// already finds playingHud empty.
void Session::Editing::OnLeave(Session& session) {
    PlaySound(session, std::string("CloseMenu"));
    session.properties->playingHud.reset();
    Playing::OnLeave(session);
}

void Session::Editing::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    // Runs for every event type, before the filter below, so even an event that picks nothing up
    // re-enables the HUD.
    KXUIBuilder::EnableHudUI(session.properties->playingHud.get(), true);
    if (evt.type != Quen::ZNEvent::TOUCH_BEGIN) return;
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game || !game->simulation || !session.TheCamera) return;
    SelectionPrioritizer prioritizer(session.TheCamera->SceneCamera());
    platform::Ray ray;
    Simulated* hit =
        FindBestSimulatedUnderPoint(prioritizer, MoveBuilding::EditableFilter(), *game->simulation,
                                    *session.TheCamera, evt.position, ray);
    if (!hit) return;
    // The select sound comes from the entity, so an object without one is logged instead; it is
    // still selected and moved.
    if (hit->Entity()) {
        PlaySound(session, hit->Entity()->SoundOnSelect());
    } else {
        MVUtils::ErrorLog(Value("Session.Editing.HandleKXGUIEvent - clickedSim.entity is null"));
    }
    game->selected = hit;
    hit->Bounce();
    // The object and the start position are stored before ChangeState, so they are in place
    // whenever the move mode comes to read them.
    session.AddAsyncResponse(MoveBuilding::OVERRIDE_DRAG,
                             Value::FromObject(hit->shared_from_this()));
    session.properties->moveDragStart = evt.position;
    session.ChangeState("MoveBuildingInEdit", true);
    // A listener is a handle to a callable, and either can be empty; both are tested before the
    // call.
    for (const Simulated::ClickListener& listener : hit->ClickListeners())
        if (listener && *listener) (*listener)();
}

}  // namespace town
