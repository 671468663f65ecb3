// The session's life around the game: the game becoming initialised, the user state cleared for a
// new sign-in, the player set up, and the app paused, resumed, focused and reset.
#include <memory>
#include <string>

#include "backend/accounts/CirrantKnownAccounts.h"
#include "backend/accounts/CirrantPlayerResolver.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "content/ResourceManager.h"
#include "foundation/IdMask.h"
#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUI.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Clock.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "services/analytics/KXStatisticsTracker.h"
#include "services/store/KXTransactionMonitor.h"
#include "services/store/NotificationManager.h"
#include "services/store/PlayHavenController.h"
#include "services/store/RmtStore.h"
#include "services/sync/KXAuth.h"
#include "services/sync/KXGamePersister.h"
#include "services/sync/KXSettings.h"
#include "services/sync/KXWebFileServer.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/SessionSync.h"

namespace town {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Only this long after the last decision may a pause, focus or patch event decide again.
constexpr int64_t kResetIntervalTicks = 5 * platform::Clock::kTicksPerSecond;

DateTime UtcNow() { return DateTime(platform::Clock::UtcNowTicks(), DateTimeKind::Utc); }

// The backend's "ResumeGame" details: the level, the build's version and, once a building was
// finished, the first play time.
std::shared_ptr<CirrantDictionary> ResumeDetails(const Game& game) {
    auto custom = std::make_shared<CirrantDictionary>();
    custom->addValue(std::make_shared<CirrantValue>(game.resourceManager->PlayerLevelAmount()),
                     "level");
    custom->addValue(std::make_shared<CirrantValue>(KXSettings::BundleVersion()), "client_version");
    const uint64_t firstPlay = game.FirstPlayTime();
    if (firstPlay != 0)
        custom->addValue(std::make_shared<CirrantValue>(static_cast<int64_t>(firstPlay)),
                         "first_play_time");
    return custom;
}

}  // namespace

// Switches the services around the game. The saver and the monitor are started only when they are
// created here, so a second call with true does not start them twice, nor does it restart a pair
// that OnPause stopped. A call with false stops neither of them; it pauses the statistics tracker
// and lowers the flag that OnPause, HandleReset and OnAppFocus test first.
void Session::GameInitialized(bool initialized) {
    if (initialized) {
        notifyOnDisconnect = true;
        if (!gameSaver) {
            gameSaver = std::make_shared<KXGamePersister>(std::make_unique<SessionSync>(this));
            gameSaver->Start();
        }
        if (!transactionMonitor) {
            transactionMonitor =
                std::make_shared<KXTransactionMonitor>(std::make_unique<SessionSync>(this));
            transactionMonitor->Start();
        }
        if (KXSettings::TrackStatistics()) {
            // The pointer can outlive its scene object, so a destroyed object is built anew with a
            // fresh tracker, while a live one is only unpaused.
            if (!statisticsTracker || statisticsTracker->IsDestroyed()) {
                statisticsTracker = platform::SceneObject::Create(KXStatisticsTracker::OBJECT_NAME);
                tracker = statisticsTracker->AddComponent<KXStatisticsTracker>();
                if (tracker) tracker->TheSession(this);
            } else if (tracker) {
                tracker->Paused = false;
            }
        }
    } else if (KXSettings::TrackStatistics() && tracker) {
        // The timers keep running: only a cleared user state stops them.
        tracker->Paused = true;
    }
    gameInitialized = initialized;
}

void Session::ClearUserState() {
    // Stopped explicitly before the pointer is dropped: it is shared, so letting go of it here
    // need not destroy the saver. The monitor below is treated the same way.
    if (gameSaver) gameSaver->Stop();
    gameSaver.reset();
    if (transactionMonitor) transactionMonitor->Stop();
    transactionMonitor.reset();
    GameInitialized(false);
    if (theGame_) {
        // The next game schedules its own come-back reminders as its loading ends.
        if (theGame_->notificationManager) theGame_->notificationManager->CancelAllNotifications();
        // The store is reset while theGame_ is still set, because it is handed the whole session;
        // the game is cleared and dropped only afterwards.
        if (theGame_->store) theGame_->store->Reset(*this);
        theGame_->Clear();
        theGame_.reset();
    }
    OrvelGameResources::Reset();
    KXUIBuilder::UpdateGuiEventHandler(this, nullptr);
    if (KXGUI* gui = KXGUI::GetInstance()) gui->ResetWhiteList();
    if (auth) auth->ResetAuth();
    ClearAsyncRequests();
    thePlayer_.reset();
    // HandleCirrantEvents takes the same lock for each read, so the list cannot be emptied between
    // its size check and its access to an event.
    std::lock_guard<std::mutex> lock(cirrantEventsLock_);
    cirrantEvents = {};
}

// Loads the player named by the user record in the context, then tells the web file server and
// analytics about it. Each early return leaves the previous thePlayer_ in place.
void Session::SetupPlayer(const std::shared_ptr<CirrantContext>& context) {
    if (!context) {
        MVUtils::ErrorLog("MVUtils: SetupPlayer: Error: No Valid Context");
        return;
    }
    // The cast gives null for an object of another type, which ends the setup without an error in
    // the log.
    auto record = std::dynamic_pointer_cast<CirrantKnownAccounts::CirrantPlayerData>(
        context->objectWithKey(CirrantPlayerResolver::kUserDataKey));
    if (!record) return;
    std::shared_ptr<Player> player = Player::LoadFromCirrantID(record->userID);
    if (!player) return;
    thePlayer_ = player;
    MVUtils::DebugLog("The player is logged in with playerId " +
                      IdMask::AllButLastFour(player->PlayerFolder()));
    if (WebFileServer) WebFileServer->SetPlayerInfo(player);
    if (Analytics) Analytics->PlayerId(player->PlayerFolder());
}

// Runs when the app goes to the background and when it comes back. A pause saves the game and
// stops the monitor and the saver; a resume starts them again, renews the reminders and reports
// the new session with the length of the pause. With a saver present both directions go through
// HandleReset, and a resume ends by checking the store's product list.
void Session::OnPause(bool paused) {
    uint64_t pauseLength = 0;
    const uint64_t now = MVUtils::EpochTime();
    // Kept ahead of the early returns so the time is tracked in every state. A pause at 1000 and a
    // resume at 1090 give 90; if the clock was set back to 990, the test gives 0 where the
    // unsigned subtraction would wrap. A resume with no recorded pause also gives 0.
    if (paused) {
        m_ulPauseTimestamp = now;
    } else if (m_ulPauseTimestamp) {
        pauseLength = now > *m_ulPauseTimestamp ? now - *m_ulPauseTimestamp : 0;
        m_ulPauseTimestamp.reset();
    }
    if (state == FindState("InAppPurchasing")->state || state == FindState("Movie")->state) {
        MVUtils::DebugLog("Returning from OnPause as it was not a true backgrounding event");
        return;
    }
    if (!theGame_ || !gameInitialized || InOrBackFromFriendsGame()) return;
    // The state gets its turn before the save, so whatever it changes in the game is written too.
    if (paused && state) state->BeforeSuspendSave(*this);
    if (paused && !KXSettings::UseActionFile()) theGame_->SaveLocally(0, true, false, false);
    if (transactionMonitor) {
        if (paused)
            transactionMonitor->Stop();
        else
            transactionMonitor->Start();
    }
    if (gameSaver) {
        if (paused) {
            gameSaver->Stop();
        } else {
            gameSaver->Start();
            if (NotificationManager* notifications = theGame_->notificationManager.get()) {
                // Cancelled first, so reminders scheduled earlier do not pile up beside those
                // added next.
                notifications->CancelAllNotifications();
                notifications->AddAnnoyingNotifications(
                    theGame_->resourceManager ? theGame_->resourceManager->PlayerLevelAmount() : 0);
            }
            if (theGame_->services.treasureSpawners)
                theGame_->services.treasureSpawners->StartTimers();
            if (Analytics) Analytics->UpdateGameValues(*theGame_);
            if (playHavenController)
                playHavenController->RequestContent(PlayHavenController::APP_RESUME_PLACEMENT);
            // ResumeDetails reads the level through resourceManager without testing it, so this
            // check must stay in front of the call.
            if (theGame_->resourceManager)
                Cirrant::FireEvent("ResumeGame", ResumeDetails(*theGame_));
            AnalyticsWrapper::LogSessionBegin(*theGame_, pauseLength);
            if (Analytics) Analytics->LogSessionBegin();
        }
        MVUtils::DebugLog("Calling HandleReset with false");
        HandleReset(false);
    }
    // The game is tested again because the next line dereferences it after HandleReset and the
    // other calls have run.
    if (paused || !theGame_) return;
    const std::shared_ptr<RmtStore>& store = theGame_->store;
    if (store && store->rmtEnabled && !store->receivedProductInfo) {
        // While offline nothing is requested and receivedProductInfo stays false, so a later
        // resume tries again.
        if (Cirrant::IsOnline()) {
            MVUtils::DebugLog("Attempting to fetch products again");
            RmtStore::PreloadRmtProducts(*this);
        }
    } else if (store) {
        MVUtils::DebugLog(std::string("game.store: RmtStore; game.store.receivedProductInfo: ") +
                          TrueFalse(store->receivedProductInfo) +
                          "; game.store.premiumSupported: " + TrueFalse(store->rmtEnabled));
    } else {
        MVUtils::DebugLog("Unpaused while game.store is null");
    }
}

// Decides whether the session must sync again. Once past the guards it requests a sync at once, or
// asks the backend whether a save newer than the local one exists and leaves the decision to
// OnTestContextResponder. A request only sets a flag; OnUpdate acts on it by changing to "Sync".
void Session::HandleReset(bool forceReset) {
    if (!theGame_ || !gameInitialized || InFriendsGame()) return;
    // Comes before online is read below, so a connection regained by clearing the offline mode
    // counts in this same call.
    if (!Cirrant::IsOnline() && KXSettings::RebootOnConnectionChange()) {
        MVUtils::DebugLog("HandleReset: clear offline mode");
        CirrantInternal::instance()->ClearOfflineMode();
    }
    const bool online = Cirrant::IsOnline();
    if (state == FindState("InAppPurchasing")->state || RmtStore::IsPurchasing || !online) {
        MVUtils::DebugLog(std::string("HandleReset: cirrant not online ") + TrueFalse(online));
        return;
    }
    const DateTime now = UtcNow();
    // After a decision at second 100, calls at 103 and at exactly 105 return here and one at 106
    // goes on. Refused calls leave lastResetTime alone, so frequent events cannot keep pushing the
    // next decision back. A forced reset waits for the interval too.
    if (now.Ticks() - lastResetTime.Ticks() <= kResetIntervalTicks) return;
    lastResetTime = now;
    if (forceReset) reinitializeSession(true);
    if (KXSettings::RebootOnFocusChange()) {
        MVUtils::DebugLog("HandleReset: rebbot on focus change");
        PrepareSplashScreens();
        reinitializeSession(true);
        return;
    }
    // Having no player gives -1, which takes the same path as a missing timestamp: there is no
    // save date to compare, so a sync is requested directly.
    const int64_t savedAt = thePlayer_ ? thePlayer_->ReadTimestamp() : -1;
    if (savedAt > 0) {
        MVUtils::DebugLog("HandleReset: request session data");
        // The answer may arrive after the session is gone, so the weak pointer to alive_ is tested
        // before this is touched.
        std::shared_ptr<CirrantContext> context = Game::CreateCirrantGameResponderContext(
            [this,
             alive = std::weak_ptr<bool>(alive_)](const std::shared_ptr<CirrantContext>& answer) {
                if (!alive.expired()) OnTestContextResponder(answer);
            });
        context->addValue(std::make_shared<CirrantValue>(savedAt), "ts_last_save");
        Cirrant::RequestSessionData(KXWebFileServer::GAME_LABEL, savedAt, context);
        return;
    }
    MVUtils::DebugLog("HandleReset: call reinit session");
    reinitializeSession(true);
}

// Reads the answer to the request made in HandleReset. A missing "custom" object, or an array or
// dictionary with count 0, means no newer save and leaves the session running; one entry is enough
// to request a sync.
void Session::OnTestContextResponder(const std::shared_ptr<CirrantContext>& context) {
    if (!context) return;
    std::shared_ptr<CirrantObjectBase> custom = context->objectWithKey("custom");
    if (!custom) return;
    if (auto sessions = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(custom)) {
        if (sessions->count() == 0) return;
    } else if (auto data = std::dynamic_pointer_cast<CirrantDictionary>(custom)) {
        if (data->count() == 0) return;
    }
    // The request asked only for saves newer than the stored timestamp: any answer is one.
    reinitializeSession(true);
}

// Losing the focus saves the game and goes through HandleReset. Gaining it tries to get back
// online, saving and requesting a sync if that works and changing to "Sync" directly if not.
void Session::OnAppFocus(bool bFocus) {
    if (!theGame_ || !gameInitialized) return;
    if (!bFocus) {
        if (KXSettings::UseActionFile() || InOrBackFromFriendsGame()) return;
        theGame_->SaveLocally(0, false, false, true);
        MVUtils::DebugLog("Calling HandleReset with false");
        HandleReset(false);
        return;
    }
    const std::shared_ptr<RmtStore>& store = theGame_->store;
    // Goes on only without a store, or with rmtEnabled set while the backend is not authorized. A
    // store with rmtEnabled off, or an authorized backend beside a store, ends the call here.
    if (store && !(store->rmtEnabled && !Cirrant::IsAuthorized())) return;
    if (!Cirrant::IsOnline()) CirrantInternal::instance()->ClearOfflineMode();
    // Asked a second time because ClearOfflineMode may have changed the answer.
    if (Cirrant::IsOnline()) {
        MVUtils::DebugLog("Are authorized");
        // Saved before the sync is requested, so the latest progress is stored by the time
        // OnUpdate leaves for "Sync".
        theGame_->SaveLocally(0, false, false, true);
        PrepareSplashScreens();
        reinitializeSession(true);
    } else if (!resyncConnection()) {
        // Reached only while the resyncConnection flag is off; setting it afterwards keeps further
        // focus events from entering "Sync" again for as long as it stays on.
        ChangeState("Sync");
        resyncConnection(true);
    }
}

}  // namespace town
