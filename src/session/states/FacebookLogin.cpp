/*
 * Offers the social login and sends the game on to the state named in Session::NextState. An
 * existing login, a closed offer and a failed login all meet in
 * ChangeToResolveSessionStateOnStartup, which picks between a direct change and the intro movie. A
 * successful new login does not go there: it ends in a dialog whose button quits the application.
 */
#include "session/states/FacebookLogin.h"

#include <memory>
#include <optional>
#include <string>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "platform/engine/Engine.h"
#include "services/social/KXFacebookManager.h"

namespace town {

namespace {

constexpr const char* kOptions = "Options";
constexpr const char* kIntroMovie = "Video/1_intro.m4v";

}  // namespace

void Session::FacebookLogin::OnEnter(Session& session) {
    MVUtils::DebugLog("FacebookLogin - Starting");
    // Set before either branch, since both paths and the later callbacks go through this pointer.
    currentSession = &session;
    if (KXFacebookManager::Instance()->FacebookLoggedIn())
        ChangeToResolveSessionStateOnStartup();
    else
        FBLogin();
}

void Session::FacebookLogin::FBLogin() {
    // The offer is cached with its first handlers, so they reach the session through the state.
    auto close = [this] {
        // The offer is popped before going on, so that the next screen is not stacked on top of
        // it.
        KXUIBuilder::ReleaseTopScreen();
        GUISessionHooks::Play(currentSession->TheSoundEffectManager, "Accept");
        ChangeToResolveSessionStateOnStartup();
    };
    auto connect = [this] {
        KXUIBuilder::ReleaseTopScreen();
        GUISessionHooks::Play(currentSession->TheSoundEffectManager, "Accept");
        // The callback captures the state itself, which must still exist when the login result
        // arrives.
        KXFacebookManager::Instance()->Login([this](bool success) { FBLoginCallback(success); });
    };
    KXUIBuilder::MakeAndPushFacebookConnectDialog(currentSession, connect, close,
                                                  currentSession->NextState != kOptions);
}

void Session::FacebookLogin::FBLoginCallback(bool success) {
    // A failed login is treated like a closed offer: the game goes on without it.
    if (!success) {
        MVUtils::DebugLog("FacebookLogin - not logged in");
        ChangeToResolveSessionStateOnStartup();
        return;
    }
    MVUtils::DebugLog("FacebookLogin - Logged in");
    // The game does not go on: the player starts it again, now logged in.
    std::shared_ptr<KXGUIConfirmationDialog> dialog = KXUIBuilder::MakeAndPushConfirmationDialog(
        currentSession, nullptr, "!!FB_QUIT_APPLICATION_TITLE", "!!FB_QUIT_APPLICATION_MESSAGE",
        "!!PREFAB_OK", std::nullopt, {},
        [] {
            if (platform::Engine* engine = platform::Engine::Current()) engine->Quit();
        },
        nullptr, false);
    if (dialog) KXUIBuilder::CenterInMainView(*dialog);
}

void Session::FacebookLogin::ChangeToResolveSessionStateOnStartup() {
    Session& session = *currentSession;
    // A copy, so the name stays the same through the calls below even if the session's NextState
    // changes.
    const std::string next = session.NextState;
    MVUtils::DebugLog("FacebookLogin - next session = " + next);
    // Tested first, so that a visit from the options mode never leads to the intro movie.
    if (next == kOptions) {
        session.ChangeState(next);
        return;
    }
    const std::shared_ptr<Player>& player = session.ThePlayer();
    // The null test must come before GameExists, which is given the dereferenced player. Without a
    // player the movie is skipped too.
    if (!player) {
        MVUtils::DebugLog("FacebookLogin - the player is null");
        session.ChangeState(next);
    } else if (Game::GameExists(*player)) {
        MVUtils::DebugLog("FacebookLogin -game exists");
        session.ChangeState(next);
    } else {
        MVUtils::DebugLog("FacebookLogin - game does not exist");
        // The next state is handed to the movie call instead of being requested here.
        session.PlayMovie(kIntroMovie, next);
    }
}

}  // namespace town
