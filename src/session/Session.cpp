/*
 * Builds and tears down a session and carries answers from asynchronous work to the code that
 * waits for them. Responders post into keyed mailboxes, and a later Check call takes each entry
 * out once. Patching runs in steps: CheckForPatching makes the patcher and raises a flag,
 * CheckForPatchingUpdate loads the manifest, and OnPatchingEvent reacts and retires the patcher.
 * The mailboxes, the event list and the patching state have separate mutexes, which are released
 * before calls that may come back into the session.
 */
#include "session/Session.h"

#include "backend/accounts/CirrantPlatformType.h"
#include "backend/core/CirrantInternal.h"
#include "backend/services/CirrantVersions.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/Listener.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/Clock.h"
#include "platform/services/Preferences.h"
#include "services/analytics/KXAnalytics.h"
#include "services/store/KXTransactionMonitor.h"
#include "services/store/MVBilling.h"
#include "services/store/PushNotificationManager.h"
#include "services/sync/KXAuth.h"
#include "services/sync/KXContentPatcher.h"
#include "services/sync/KXGamePersister.h"
#include "services/sync/KXSettings.h"
#include "services/sync/KXWebFileServer.h"
#include "services/sync/MVWebClient.h"
#include "session/SessionSessionProperties.h"
#include "session/SessionStartup.h"
#include "session/SessionState.h"

namespace town {

namespace {

// The content manifest's hash of the file; empty when the library has none.
std::string FileHash(const std::string& file) {
    // No manifest and a file the manifest does not list both give the empty string, which
    // StoreChangedHash takes as "nothing to compare".
    const std::shared_ptr<CirrantVersions>& versions = CirrantInternal::instance()->Versions();
    return versions ? versions->GetFileHash(file).value_or(std::string()) : std::string();
}

}  // namespace

Session::Session(int32_t currentVersion, std::string_view firstState)
    : properties(std::make_unique<SessionProperties>()) {
    SessionStartup& startup = SessionStartup::Current();
    startup.InitUtilities();
    Analytics = std::make_shared<KXAnalytics>();
    WebFileServer = std::make_shared<KXWebFileServer>();
    auth = std::make_shared<KXAuth>(MVUtils::isAmazon() ? CirrantPlatformType::Amazon
                                                        : CirrantPlatformType::Android);
    this->currentVersion = currentVersion;
    AssembleServices();
    startup.InitLanguage();
    // Looked up before any state is set, so an unknown name throws without reinitializeSession or
    // OnEnter having run.
    const RegisteredState* first = FindState(firstState);
    if (!first) throw ArgumentException("No state is registered as " + std::string(firstState));
    // Set directly: no request, no log, no state left.
    state = first->state;
    reinitializeSession(false);
    AssemblePlacements();
    lastResetTime = DateTime(platform::Clock::UtcNowTicks(), DateTimeKind::Utc);
    // Entered last, so the first state's OnEnter finds the services, the placements and
    // lastResetTime already set.
    state->OnEnter(*this);
}

Session::~Session() {
    // The timers first: a tick must not make a patcher or reach the game while the session goes.
    StopBackgroundWork();
    std::shared_ptr<KXContentPatcher> patcher = ContentPatcher();
    if (patcher) patcher->RemoveDelegate();
    // The patcher and its delegate hold each other until unlinked.
    if (retiredPatcher_) retiredPatcher_->RemoveDelegate();
    // The store listeners outlive sessions: a later platform answer must not reach this one.
    MVBilling::ForgetSession(*this);
    // The debug manager outlives sessions: its operations must not reach this one any more.
    if (debugManager && debugManager->session == this) debugManager->session = nullptr;
}

// The session's guidance clock is passed on to each game set here; without one the game keeps its
// own. A null game is accepted and leaves the session without a game.
void Session::SetTheGame(std::shared_ptr<Game> game) {
    theGame_ = std::move(game);
    if (theGame_ && guidanceClock) theGame_->guidanceClock = guidanceClock;
}

// Also the first step of the destructor. Clearing the external messages drops the registered
// callbacks along with the two timers.
void Session::StopBackgroundWork() {
    if (gameSaver) gameSaver->Stop();
    if (transactionMonitor) transactionMonitor->Stop();
    externalMessages_.Clear();
}

// The last post wins: after 1 and then 2 under the same key, Check gives 2, and the warning, if
// asked for, quotes 1. The old value is turned into text before it is overwritten, and only when
// the warning needs it.
void Session::AddAsyncResponse(const std::string& key, Value value, bool warnIfDuplicate) {
    std::string replaced;
    bool duplicate = false;
    {
        std::lock_guard<std::mutex> lock(asyncResponsesLock_);
        auto found = asyncRequests.find(key);
        if (found != asyncRequests.end()) {
            duplicate = true;
            if (warnIfDuplicate) replaced = found->second.ToString();
            found->second = std::move(value);
        } else {
            asyncRequests.emplace(key, std::move(value));
        }
    }
    // Logged outside the lock, so a log sink that posts back cannot deadlock.
    if (duplicate && warnIfDuplicate)
        MVUtils::WarningLog("Warning: got second async response for " + key +
                            "; Existing value was: " + replaced);
}

// Finding and erasing happen under one lock, so of two callers asking for the same key only one
// gets the value. A missing key gives an empty Value, which looks the same as an empty Value that
// was posted.
Value Session::CheckAsyncRequest(const std::string& key) {
    std::lock_guard<std::mutex> lock(asyncResponsesLock_);
    auto found = asyncRequests.find(key);
    if (found == asyncRequests.end()) return Value();
    Value taken = std::move(found->second);
    asyncRequests.erase(found);
    return taken;
}

// Answers a copy and leaves the entry in place, so a later CheckAsyncRequest still gets it.
Value Session::PeekAsyncRequest(const std::string& key) {
    std::lock_guard<std::mutex> lock(asyncResponsesLock_);
    auto found = asyncRequests.find(key);
    return found == asyncRequests.end() ? Value() : found->second;
}

// The handler may be called after the session is gone, so it holds a weak reference to the
// session's alive_ token and drops the answer once that has expired. The key is captured by value,
// as the caller's string may not live that long.
JsonResponseHandler Session::AsyncResponder(const std::string& key) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, key](const DictPtr& response, const Value& /*userData*/) {
        if (!alive.expired()) AddAsyncResponse(key, Value(response));
    };
}

// A second client under the same key replaces the first without the warning that AddAsyncResponse
// can give.
void Session::AddAsyncFileResponse(const std::string& key, std::shared_ptr<MVWebClient> val) {
    std::lock_guard<std::mutex> lock(asyncFileRequestsLock_);
    asyncFileRequests[key] = std::move(val);
}

std::shared_ptr<MVWebClient> Session::CheckAsyncFileRequest(const std::string& key) {
    std::lock_guard<std::mutex> lock(asyncFileRequestsLock_);
    auto found = asyncFileRequests.find(key);
    if (found == asyncFileRequests.end()) return nullptr;
    std::shared_ptr<MVWebClient> taken = std::move(found->second);
    asyncFileRequests.erase(found);
    return taken;
}

WebClientHandler Session::AsyncFileResponder(const std::string& key) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, key](const std::shared_ptr<MVWebClient>& client) {
        if (!alive.expired()) AddAsyncFileResponse(key, client);
    };
}

void Session::ClearAsyncRequests() {
    // Dropped outside the locks: a value's destructor may post again.
    std::unordered_map<std::string, Value> responses;
    std::unordered_map<std::string, std::shared_ptr<MVWebClient>> files;
    {
        std::lock_guard<std::mutex> lock(asyncResponsesLock_);
        responses.swap(asyncRequests);
    }
    // Declared after both maps, this lock is released before they are destroyed on return. The
    // first lock's scope has already closed, so the two mutexes are never held together here.
    std::lock_guard<std::mutex> lock(asyncFileRequestsLock_);
    files.swap(asyncFileRequests);
}

void Session::RegisterExternalCallback(const std::string& requestId, JsonResponseHandler callback) {
    externalMessages_.RegisterExternalCallback(requestId, std::move(callback));
}

void Session::unregisterExternalCallback(const std::string& requestId,
                                         const JsonResponseHandler& callback) {
    externalMessages_.unregisterExternalCallback(requestId, callback);
}

void Session::onExternalMessage(const std::string& msg) {
    externalMessages_.onExternalMessage(msg);
}

void Session::AddCirrantEvent(std::shared_ptr<CirrantEvent> event) {
    if (!event) return;
    std::lock_guard<std::mutex> lock(cirrantEventsLock_);
    cirrantEvents.push_back(std::move(event));
}

// The list is copied under the lock, so a caller can walk it while other threads add events; the
// events themselves are shared, not copied.
std::vector<std::shared_ptr<CirrantEvent>> Session::CirrantEventList() const {
    std::lock_guard<std::mutex> lock(cirrantEventsLock_);
    return cirrantEvents;
}

// Does nothing while a patcher is at work, so a second request neither restarts the check nor
// changes justCheckForUpdates. A retired patcher is unlinked here, when its last event is over.
// Loading does not start yet: the flag set at the end leaves that to CheckForPatchingUpdate.
void Session::CheckForPatching(bool checkForUpdates) {
    std::lock_guard<std::mutex> lock(patchingLock_);
    if (contentPatcher) return;
    if (retiredPatcher_) {
        retiredPatcher_->RemoveDelegate();
        retiredPatcher_.reset();
    }
    justCheckForUpdates = checkForUpdates;
    std::weak_ptr<bool> alive = alive_;
    contentPatcher = KXContentPatcher::Create(
        KXContentPatcher::ListenerType::Keyed(this, [this, alive](const std::string& eventStr) {
            if (!alive.expired()) OnPatchingEvent(eventStr);
        }));
    checkForPatching = true;
}

bool Session::IsPatchingInProgress() const {
    std::lock_guard<std::mutex> lock(patchingLock_);
    return contentPatcher != nullptr;
}

std::shared_ptr<KXContentPatcher> Session::ContentPatcher() const {
    std::lock_guard<std::mutex> lock(patchingLock_);
    return contentPatcher;
}

// The flag is cleared as it is read, so each check loads the manifest once however often this is
// called. The local shared pointer keeps the patcher alive after the lock is let go.
void Session::CheckForPatchingUpdate() {
    std::shared_ptr<KXContentPatcher> patcher;
    bool download = false;
    {
        std::lock_guard<std::mutex> lock(patchingLock_);
        if (!checkForPatching) return;
        checkForPatching = false;
        patcher = contentPatcher;
        download = justCheckForUpdates;
    }
    if (!patcher) return;
    // Outside the lock: with bypass_patching the answer comes back inside the call.
    SubscribePatchingStates(*patcher);
    // The answer arrives in OnPatchingEvent, which takes patchingLock_ itself; holding that
    // non-recursive mutex across this call would deadlock.
    patcher->LoadManifest(download);
}

// An event that ends the check falls through to the last lines, which retire the patcher. The
// early returns, for an unknown event or for downloads still to come, leave it in place, so
// IsPatchingInProgress stays true.
void Session::OnPatchingEvent(const std::string& eventStr) {
    if (eventStr == KXContentPatcher::PATCHING_NECESSARY_EVENT) {
        // In the start-up check, or without a game, the downloads that follow still belong to it.
        if (state == FindState("CheckPatching")->state || !theGame_) return;
        MVUtils::WarningLog("Request Restart");
        MVUtils::DebugLog("Calling HandleReset with true");
        HandleReset(true);
    } else if (eventStr == KXContentPatcher::PATCHING_DONE_EVENT) {
        if (CirrantInternal::instance()->Versions()) {
            const std::string language = "Languages/EN_Sheet1.xml";
            MVUtils::DebugLog("HASH: " + FileHash(language));
            StoreChangedHash(language);
            Language::Init(MVUtils::GetPersistentAssetsPath());
            // A sound table known before and now changed needs the start-up road to reload it.
            for (const char* sounds : {"Sound/SoundEffects.json", "Sound/Music.json"}) {
                // The first changed table ends the loop, so one event asks for the state change at
                // most once.
                if (StoreChangedHash(sounds)) {
                    ChangeState("Authorizing");
                    break;
                }
            }
        }
        MVUtils::RefreshSAFiles();
    } else if (eventStr == KXContentPatcher::PATCHING_NOT_NECESSARY_EVENT) {
        // Only a request: SaveGameOnUpdate does the saving later, outside the patcher's event.
        if (gameSaver) saveGame = true;
    } else {
        return;
    }
    // Kept, not dropped: this runs inside the patcher's own event, and its delegate is unlinked
    // only once the event is over (by the next check, or as the session goes).
    std::lock_guard<std::mutex> lock(patchingLock_);
    // The move leaves contentPatcher null, which ends IsPatchingInProgress and lets
    // CheckForPatching make a new patcher.
    retiredPatcher_ = std::move(contentPatcher);
}

// True only when a hash was already stored and the new one differs. With "a" stored, "b" is saved
// and gives true; with nothing stored, "b" is saved but gives false, so a first run does not count
// as a change; an empty new hash saves nothing.
bool Session::StoreChangedHash(const std::string& file) {
    const std::string hash = FileHash(file);
    const std::string stored = platform::Preferences::GetString(file);
    if (hash.empty() || hash == stored) return false;
    platform::Preferences::SetString(file, hash);
    platform::Preferences::Save();
    return !stored.empty();
}

// A request made while there is no game stays pending until one is set. The flag is cleared after
// the save, so a save that throws is tried again on the next call.
void Session::SaveGameOnUpdate() {
    if (!saveGame || !theGame_) return;
    MVUtils::DebugLog("Saving game onUpdate");
    theGame_->SaveToServer(*this, MVUtils::EpochTime(), false, false);
    saveGame = false;
}

// Stops the saver alone; the transaction monitor and the external callbacks go on, unlike in
// StopBackgroundWork.
void Session::StopGameSaveTimer() {
    if (gameSaver) gameSaver->Stop();
}

void Session::OnAppQuit() {
    if (!theGame_ || InFriendsGame()) return;
    // Recorded before the save, and into the action file when the game keeps one.
    if (state) state->BeforeSuspendSave(*this);
    // With an action file, what BeforeSuspendSave recorded is enough and the local save is
    // skipped.
    if (KXSettings::UseActionFile()) return;
    // A quit in the middle of a fast-forward finishes it first, so the local save comes after that
    // step.
    if (MVUtils::isFastForwarding) theGame_->FastForwardSimulationFinished();
    theGame_->SaveLocally(0, false, false, true);
}

}  // namespace town
