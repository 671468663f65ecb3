// Entering and leaving the play mode: the HUD with its button handlers, the dialog callbacks, the
// camera's input and the music, and what leaving lets go of.
#include <memory>
#include <string>
#include <vector>

#include "economy/events/CommunityEventManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "guidance/GuidanceService.h"
#include "presentation/KXCamera.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEffectManager.h"
#include "quests/QuestManager.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/DragFeeding.h"
#include "session/modes/Playing.h"
#include "session/states/GameStarting.h"
#include "world/simulation/Simulated.h"

namespace town {

namespace {

// The HUD's shop button: the tab a quest points at, then the store.
void OpenStore(Session& session) {
    // Both mailbox entries are posted before the change of state, so the store can read them as it
    // opens. Without a tab from a quest, no "target_store_tab" is posted.
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game && game->questManager) {
        const std::optional<std::string> tab = game->questManager->GetStoreTabValue();
        if (tab && !tab->empty()) session.AddAsyncResponse("target_store_tab", Value(*tab));
    }
    session.AddAsyncResponse("store_open_type", Value("store_open_button"));
    session.ChangeState("Shopping", true);
}

// The managers that find a dialog to show ask for the dialog mode through this one callback.
void BindDialogCallbacks(Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game) return;
    // Each manager gets its own copy of the same callback. For the community events this replaces
    // the one Placing::OnEnter set, which only posted to the mailbox.
    auto showDialogs = [&session] { session.ChangeState("ShowingDialog", true); };
    if (game->dropManager) game->dropManager->SetDialogNeededCallback(showDialogs);
    if (game->questManager) game->questManager->SetOnShowDialogCallback(showDialogs);
    if (game->communityEventManager)
        game->communityEventManager->DialogNeededCallback = showDialogs;
}

// The game's guidance, which steers the player through the HUD and the world; none without a
// game.
GuidanceService* GuidanceOf(const Session& session) {
    // The pointer is borrowed: the game's services own the guidance, so it is fetched anew for
    // each use and not kept.
    const std::shared_ptr<Game>& game = session.TheGame();
    return game ? game->services.guidance.get() : nullptr;
}

}  // namespace

// The HUD is made first because the layout and the guidance handler work on it. It may come back
// null; the camera, the music and the callbacks are set up all the same.
void Session::Playing::OnEnter(Session& session) {
    SessionProperties& properties = *session.properties;
    Session* const s = &session;
    // HandleKXGUIEvent is virtual and called through this, so a mode derived from Playing that
    // enters here receives the touches in its own override.
    std::shared_ptr<KXGUIStandardScreen> hud = KXUIBuilder::MakeAndPushStandardUI(
        s, true, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        [s] { OpenStore(*s); },
        [s] {
            s->CheckInventorySoftLock();
            s->ChangeState("Inventory", true);
        },
        [s] { s->ChangeState("Options", true); }, [s] { s->ChangeState("Editing", true); }, nullptr,
        // A good pulled out of the goods column starts drag feeding.
        Session::DragFeeding::SwitchToFn(session), nullptr, [] {}, [] {},
        [s] { s->ChangeState("CommunityEvent", true); }, [s] { FriendTownButton(*s); }, false);
    if (hud) {
        hud->EnableUI(true);
        // The HUD is reachable in two ways, through the mailbox and through playingHud, and
        // OnLeave has to clear both.
        session.AddAsyncResponse("standard_screen", Value::FromObject(hud), false);
        properties.playingHud = hud;
        // Quest trackers can be refreshed only on a ready HUD, so otherwise the refresh waits for
        // ReadyEvent. The listener captures a raw pointer, since a shared one stored in the HUD's
        // own event would keep the HUD alive for good.
        if (hud->ReadyEvent.IsReady()) {
            hud->RefreshQuestTrackers(&session);
        } else {
            hud->ReadyEvent.AddListener(EventDispatcher<>::ListenerType::Keyed(
                hud.get(), [raw = hud.get(), s = &session] { raw->RefreshQuestTrackers(s); }));
        }
        hud->ShowInventoryWidget();
    }
    BindDialogCallbacks(session);
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(true, false, platform::Vector3());
    if (session.musicManager) session.musicManager->PlayTrack(MusicManager::IN_GAME_TRACK);
    // The layout follows PlayTrack because coming home from a visit restores the music switch and
    // stops the track if music was off. In the other order the track would be started after that
    // stop.
    if (hud) LayOutHud(session, *hud);
    if (GuidanceService* guidance = GuidanceOf(session)) {
        // Without a HUD the handler is still registered, with an empty list of screens.
        std::vector<std::shared_ptr<KXGUIScreen>> screens;
        if (hud) screens.push_back(hud);
        guidance->RegisterUiHandler(session, PLAYING_UI_HANDLER, std::move(screens));
        guidance->EnableSimulationHandler(session, true);
    }
    GameStarting::ResetShowSplashScreen(GameStarting::SplashScreenState::None);
}

void Session::Playing::OnLeave(Session& session) {
    SessionProperties& properties = *session.properties;
    properties.playingHud.reset();
    // The sound switches are saved when leaving for a visit, for RestoreAfterVisit to put back.
    // Once WasInFriendsGame is set they are not saved again, so music that was on before the visit
    // and turned off during it is still remembered as on.
    if (InFriendsGame() && !session.WasInFriendsGame) {
        SoundEffectManager* sounds = session.TheSoundEffectManager;
        // RestoreAfterVisit falls back to the same instance, so the switch is read from and
        // written to one manager.
        if (sounds == nullptr) sounds = SoundEffectManager::Instance();
        if (sounds) session.sfxStateBeforeWT = sounds->Enabled();
        if (session.musicManager) session.musicStateBeforeWT = session.musicManager->Enabled();
    }
    // The result is dropped on purpose: the call is made to take the posted HUD out of the
    // mailbox.
    session.CheckAsyncRequest("standard_screen");
    if (GuidanceService* guidance = GuidanceOf(session))
        guidance->RemoveHandler(PLAYING_UI_HANDLER);
}

void Session::Playing::CleanupTouchingSim(Session& session) {
    SessionProperties& properties = *session.properties;
    // The bounce is cleaned up before the pointer is dropped, as the object cannot be reached from
    // here afterwards. With nothing touched this does nothing.
    if (properties.touchingSim) properties.touchingSim->BounceCleanup();
    properties.touchingSim.reset();
}

void Session::Playing::CleanupTouchingBubble(Session& session) {
    session.properties->tappedDisplayController.reset();
}

}  // namespace town
