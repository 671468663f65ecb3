// The resync state: its first frame picks the way out; only a resync wait lasts longer.
#include "session/states/Sync.h"

#include <memory>

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "platform/engine/Engine.h"
#include "presentation/KXCamera.h"
#include "presentation/SoundService.h"
#include "services/sync/KXWebFileServer.h"
#include "session/states/GameStarting.h"

namespace town {

namespace {

// Without an engine the time is always 0, so the difference measured in OnUpdate stays 0 and the
// resync wait does not time out.
float RealTime() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->realtimeSinceStartup()) : 0.0f;
}

}  // namespace

void Session::Sync::OnEnter(Session& session) {
    // Undone by OnLeave, which starts the camera and the sound effects again.
    if (session.TheCamera) session.TheCamera->StopCamera();
    // Silent for as long as the state lasts; the player's stored choice stays as it is.
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
        sounds->SwitchEffects(session.TheSoundEffectManager, false, false);
    const std::shared_ptr<Game>& game = session.TheGame();
    // The first request that holds wins. With both a reinitialisation and a reload pending, only
    // the new login is done here.
    if (session.reinitializeSession()) {
        MVUtils::DebugLog(Value("session.reinitializeSession"));
        Reauthenticate(session);
    } else if (game && game->ReloadToFriendPark()) {
        MVUtils::DebugLog(Value("session.TheGame.ReloadToFriendPark()"));
        // The request is cleared before the reload, or the next entry into this state would act on
        // it again.
        game->ClearLoadFriendPark();
        ReloadToFriendsSession(session);
    } else if (game && game->RequiresReload()) {
        MVUtils::DebugLog(Value("session.TheGame.RequiresReinitialize()"));
        game->ClearReloadRequest();
        ReloadFromDisk(session);
    } else if (session.resyncConnection()) {
        // The one branch that changes no state: it puts up the loading screen and leaves the
        // waiting to OnUpdate.
        GameStarting::CreateLoadingScreen(session, false, GameStarting::kStartingProgressKey,
                                          false);
        mWasResync = true;
    } else {
        MVUtils::DebugLog(Value("ReloadFromNetwork"));
        ReloadFromNetwork(session);
    }
    mResyncStartTime = RealTime();
}

// Only a resync wait has work here. It ends with the timeout or with a new login as soon as the
// backend is online.
void Session::Sync::OnUpdate(Session& session) {
    if (!session.resyncConnection()) return;
    // After more than kResyncTimeout the wait is given up and play resumes without a new login.
    if (RealTime() - mResyncStartTime > kResyncTimeout) {
        session.ChangeState("Playing");
        session.resyncConnection(false);
        return;
    }
    const std::shared_ptr<CirrantInternal>& cirrant = CirrantInternal::instance();
    // Leaving the offline mode makes the library test the network again.
    if (CirrantInternal::IsOffline() && cirrant) cirrant->ClearOfflineMode();
    if (Cirrant::IsOnline()) {
        session.resyncConnection(false);
        session.reinitializeSession(true);
        Reauthenticate(session);
    }
}

void Session::Sync::OnLeave(Session& session) {
    mWasResync = false;
    session.resyncConnection(false);
    if (session.TheCamera) session.TheCamera->StartCamera();
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
        sounds->RestartEffects(session.TheSoundEffectManager);
}

void Session::Sync::Reauthenticate(Session& session) {
    MVUtils::DebugLog(Value("Logging in with possibly different credentials."));
    session.gameIsReloading = true;
    // Clears the request that led here, so that a later entry does not log in once more.
    session.reinitializeSession(false);
    session.ClearUserState();
    InFriendsGame(false);
    session.ChangeState("Authorizing");
}

void Session::Sync::ReloadToFriendsSession(Session& session) {
    // The old game and its requests are cleared before the next state is asked for.
    CleanUp(session);
    session.ChangeState("visit_friend");
    GameStarting::CreateLoadingScreen(session, false, GameStarting::kVisitStartingProgressKey,
                                      true);
}

void Session::Sync::ReloadFromDisk(Session& session) {
    CleanUp(session);
    InFriendsGame(false);
    session.ChangeState("GameStarting");
    GameStarting::CreateLoadingScreen(session, false, GameStarting::kVisitStartingProgressKey,
                                      true);
}

void Session::Sync::ReloadFromNetwork(Session& session) {
    // Has to come before the cache is destroyed: offline, the game on disk is the only one that
    // can be loaded.
    if (!Cirrant::IsOnline()) {
        MVUtils::WarningLog(Value("ReloadFromNetwork while offline: reloading from disk"));
        ReloadFromDisk(session);
        return;
    }
    // Holds its own reference, so the game is still there for DestroyCache after the clean-up.
    const std::shared_ptr<Game> game = session.TheGame();
    CleanUp(session);
    InFriendsGame(false);
    if (game) game->DestroyCache();
    // The tag file goes together with the cache, so the next load is not matched against files
    // that were just destroyed.
    if (session.WebFileServer) session.WebFileServer->DeleteETagFile();
    session.ChangeState("GameStarting");
}

void Session::Sync::CleanUp(Session& session) {
    // An empty handler swallows GUI events until another one is set, so that input does not reach
    // the game being cleared.
    KXUIBuilder::UpdateGuiEventHandler(&session, [](KXGUIEvent&, Session*) {});
    // Pending requests and the web queue are dropped before the game is cleared.
    session.ClearAsyncRequests();
    if (const std::shared_ptr<CirrantInternal>& cirrant = CirrantInternal::instance())
        cirrant->ClearCirrantWebQueue();
    if (const std::shared_ptr<Game>& game = session.TheGame()) game->Clear();
}

}  // namespace town
