// The sign-in state: the backend brought up, the local player made, the start-up routed on.
#include "session/states/Authorizing.h"

#include <memory>
#include <string>

#include "backend/accounts/CirrantLoginType.h"
#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "foundation/IdMask.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "platform/engine/Screen.h"
#include "services/analytics/KXAnalytics.h"
#include "services/social/KXFacebookManager.h"
#include "services/sync/KXAuth.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXWebFileServer.h"
#include "session/SessionDriver.h"
#include "session/states/GameStarting.h"

namespace town {

namespace {

constexpr const char* kStartingProgress = "starting_progress";
constexpr const char* kResolveUser = "resolve_user";
constexpr const char* kFacebookLogin = "FacebookLogin";

}  // namespace

void Session::Authorizing::OnEnter(Session& session) {
    if (session.Analytics) session.Analytics->LogLoadingFunnelStep("Authorizing");
    GameStarting::CreateLoadingScreen(session, false, kStartingProgress, true);
    // The loading pipeline's last step gives the screen back its system time-out.
    platform::Screen::sleepTimeout(platform::Screen::kNeverSleep);
    Session::InFriendsGame(false);
    if (session.auth) session.auth->CirrantAuthorizing = true;
    Player::Init();

    if (!Cirrant::IsInitialized()) {
        // The authentication object runs the login-id lookup and the login by itself.
        KXJTCirrant::Initialize(session.auth);
    } else if (Cirrant::IsOnline() && Cirrant::IsAuthorized()) {
        HandshakeResponder(nullptr);
    } else {
        // The next online check probes the network again.
        CirrantInternal::instance()->ClearOfflineMode();
        CirrantInternal::instance()->BeginHandshake(
            [this](const std::shared_ptr<CirrantContext>& context) {
                HandshakeResponder(context);
            });
    }
}

void Session::Authorizing::OnUpdate(Session& session) {
    // No time-out of its own: the authentication object clears the flag on a failed login and
    // after the campaigns of a good one.
    if (session.auth && session.auth->CirrantAuthorizing) return;

    if (!session.ThePlayer()) {
        const std::string playerId = ResolvePlayerId();
        auto player = std::make_shared<Player>(playerId);
        session.SetThePlayer(player);
        MVUtils::DebugLog("The player is logged in with playerId " +
                          IdMask::AllButLastFour(playerId));
        if (session.WebFileServer) session.WebFileServer->SetPlayerInfo(player);
        // Routed in a later frame, never in the one that made the player.
        return;
    }

    // Sign-in is over: the recorder stamps whether it ended offline on what it records next.
    if (session.Analytics) session.Analytics->IsOffline(!Cirrant::IsOnline());
    MVUtils::CheckForLogDumps(nullptr);
    if (!Session::IsAgeAppropriate() || KXFacebookManager::Instance()->FacebookLoggedIn()) {
        Session::ChangeToResolveSessionStateOnStartup(session);
    } else {
        session.NextState = kResolveUser;
        session.ChangeState(kFacebookLogin, true);
    }
}

void Session::Authorizing::OnLeave(Session& session) {
    (void)session;
    KXUIBuilder::ReleaseTopScreen();
}

void Session::Authorizing::HandshakeResponder(const std::shared_ptr<CirrantContext>& context) {
    (void)context;
    Session* running = SessionDriver::session_ref;
    if (running && running->auth) running->auth->FindAndMigrateLoginID();
}

std::string Session::Authorizing::ResolvePlayerId() {
    const std::shared_ptr<CirrantPlayer> backendPlayer = Cirrant::Player();
    const std::string tag = backendPlayer ? backendPlayer->UserTag() : std::string();
    const bool signedInBefore = backendPlayer && !backendPlayer->UserID().empty();
    // An empty tag would make the cache root itself the player's folder: such a player plays
    // as the device, like one that never reached the backend.
    if ((Cirrant::IsOnline() || signedInBefore) && !tag.empty()) return tag;

    const std::string deviceId = CirrantPlatform::DeviceID();
    auto userData = std::make_shared<CirrantDictionary>();
    userData->setValue(std::make_shared<CirrantValue>(deviceId), kTagKey);
    userData->setValue(std::make_shared<CirrantValue>(deviceId), kUserIdKey);
    userData->setValue(std::make_shared<CirrantValue>(std::string()), kAuthTokenKey);
    CirrantInternal::instance()->UpdatePlayerData(userData);
    if (const std::shared_ptr<CirrantPlayer> updated = Cirrant::Player()) {
        updated->SetLoginType(CirrantLoginType::Device);
        updated->IsLocalAuthorized(true);
    }
    return deviceId;
}

}  // namespace town
