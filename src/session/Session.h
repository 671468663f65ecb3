// The running game session: what the foundation, the content managers and the world read of it
// so far, its mailboxes of asynchronous responses and downloads, the native side's messages, its
// debug switches, its server events and its content patch checks.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/services/CirrantEvent.h"
#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "foundation/Value.h"
#include "gui/screens/KXUIBuilder.h"
#include "platform/engine/Ray.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "services/sync/CallbackQueue.h"
#include "services/sync/WebReplyHandlers.h"
#include "session/SessionExternalMessages.h"
#include "session/debug/DebugManager.h"

namespace town {

class CirrantContext;
class Cost;
class Game;
class KXAnalytics;
class KXAuth;
class KXCamera;
class KXContentPatcher;
class KXGUIEvent;
class KXGUIScreen;
class KXGamePersister;
class KXTransactionMonitor;
class KXStatisticsTracker;
class KXWebFileServer;
class MusicManager;
class Player;
class PlayHavenController;
class PushNotificationManager;
class Simulated;
class Simulation;
class SoundEffectManager;

class Session {
  public:
    // The buttons and selection transitions of selected world objects, and the timebars over
    // the selection (src/session/modes).
    class AcceptPlacementControl;
    class ClearDebrisControl;
    class RejectControl;
    class RotateControl;
    class SellControl;
    class StashControl;
    class SelectedStateTransition;
    class ShowTreasureRewardTransition;
    class BrowseRecipesTransition;
    class UnitBusyTransition;
    class UnitIdleTransition;
    class VendingTransition;
    class TimebarMixin;
    class TimebarGroup;
    // The follower that keeps the interaction strip under the selection
    // (session/modes/InteractionStripMixin.h).
    class InteractionStripMixin;
    // The namebars over the selection (src/session/modes).
    class NamebarMixin;
    class NamebarGroup;
    // The rush and recipe-book buttons of the interaction strip (session/modes).
    class RushControl;
    class BrowseRecipesControl;
    // The play mode (session/modes/Playing.h).
    class Playing;

    // Builds the session's services in order and enters firstState, a registry name, set
    // directly (no request, no log, no state left). An unknown name is a programming error.
    explicit Session(int32_t currentVersion = 1, std::string_view firstState = "Sunset");
    // Stops the background work and unregisters the callback object of a check still running.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The session's local player profile; null until the player is known.
    const std::shared_ptr<Player>& ThePlayer() const { return thePlayer_; }
    void SetThePlayer(std::shared_ptr<Player> player) { thePlayer_ = std::move(player); }

    // The current game model; null until a game is loaded.
    const std::shared_ptr<Game>& TheGame() const { return theGame_; }
    void SetTheGame(std::shared_ptr<Game> game);

    // The debug menu's switches; made by the first session.
    static const std::shared_ptr<DebugManager>& TheDebugManager() { return debugManager; }

    // Posts a value under the key to the mailbox; a later value replaces an earlier one, and
    // with warnIfDuplicate a replacement is logged with the value it replaces. Safe from any
    // thread.
    void AddAsyncResponse(const std::string& key, Value value, bool warnIfDuplicate = true);
    // Takes the value posted under the key out of the mailbox; null when there is none. Safe
    // from any thread.
    Value CheckAsyncRequest(const std::string& key);
    // The play mode's persisting flags: reads the value posted under the key in one locked step
    // and leaves it there, so a post from another thread is never lost between a take and a
    // post-back; null when there is none. Safe from any thread.
    Value PeekAsyncRequest(const std::string& key);
    // A reply handler that posts its reply under the key (with the duplicate warning); its user
    // value is ignored. A reply arriving after the session is gone is dropped.
    JsonResponseHandler AsyncResponder(const std::string& key);
    // Files a finished download under the key, replacing any old one without a warning. Safe
    // from any thread.
    void AddAsyncFileResponse(const std::string& key, std::shared_ptr<MVWebClient> val);
    // Takes the download filed under the key out; null when there is none. Safe from any thread.
    std::shared_ptr<MVWebClient> CheckAsyncFileRequest(const std::string& key);
    // A download handler that files its finished client under the key.
    WebClientHandler AsyncFileResponder(const std::string& key);
    // Empties both mailboxes, each under its own lock.
    void ClearAsyncRequests();
    // The handlers of the native side's messages (SessionExternalMessages); main thread only.
    void RegisterExternalCallback(const std::string& requestId, JsonResponseHandler callback);
    void unregisterExternalCallback(const std::string& requestId,
                                    const JsonResponseHandler& callback);
    void onExternalMessage(const std::string& msg);
    // The platform's current activity; null, as this build has no native runtime to ask.
    Value getAndroidActivity() const { return androidActivity; }

    // The app quitting: nothing without a game, with the action file on (it holds the town's
    // changes) or in a friend's town; otherwise a debug fast-forward is ended and the game saved
    // locally with the staged timestamp, the server's time of the last save. A failing write
    // raises.
    void OnAppQuit();

    // Appends a server event, handled on a later frame. Safe from any thread.
    void AddCirrantEvent(std::shared_ptr<CirrantEvent> event);
    // A copy of the server events not yet handled, in arrival order.
    std::vector<std::shared_ptr<CirrantEvent>> CirrantEventList() const;

    // Requests a content check unless one runs: makes the patcher, subscribes OnPatchingEvent
    // and marks the check as due on the next frame; checkForUpdates also downloads. The save
    // timer calls it on its worker thread with false.
    void CheckForPatching(bool checkForUpdates);
    // True while a content patcher exists.
    bool IsPatchingInProgress() const;
    // The running check's patcher; null when none runs.
    std::shared_ptr<KXContentPatcher> ContentPatcher() const;
    // Frame step: starts a requested check on the main thread (LoadManifest) and lowers the
    // request, with or without a patcher.
    void CheckForPatchingUpdate();
    // "patchingNotNecessary" requests a server save when the save timer exists. The three
    // patching events drop the patcher, except "patchingNecessary" without a game: the
    // downloads that follow are still part of the check.
    void OnPatchingEvent(const std::string& eventStr);
    // Frame step: with a save requested and a game, saves to the server and lowers the
    // request; without a game the request waits.
    void SaveGameOnUpdate();
    // Stops the save timer when one exists; it stays, to be started again.
    void StopGameSaveTimer();

    // True once the game has finished starting; until then spends request no low-balance ads.
    bool gameInitialized = false;
    // The session's ad-placement controller; may be null.
    std::shared_ptr<PlayHavenController> playHavenController;
    // The world camera controller, made with the session; null under a start-up that makes none.
    std::shared_ptr<KXCamera> TheCamera;
    // The saved game on the server; made with the session, replaced by tests.
    std::shared_ptr<KXWebFileServer> WebFileServer;
    // The game's own analytics recorder; made with the session.
    std::shared_ptr<KXAnalytics> Analytics;
    // The process-wide sound-effect manager, set by the host once it made it; null while the
    // session runs silent.
    SoundEffectManager* TheSoundEffectManager = nullptr;
    // The periodic save timer; null until the game is initialised.
    std::shared_ptr<KXGamePersister> gameSaver;
    // Save to the server on the next frame; main thread only.
    bool saveGame = false;

  private:
    std::shared_ptr<Player> thePlayer_;
    std::shared_ptr<Game> theGame_;
    std::mutex asyncResponsesLock_;
    std::unordered_map<std::string, Value> asyncRequests;
    // The platform activity once asked for; this build has none to ask, so it stays null.
    Value androidActivity;
    std::mutex asyncFileRequestsLock_;
    std::unordered_map<std::string, std::shared_ptr<MVWebClient>> asyncFileRequests;
    SessionExternalMessages externalMessages_;
    mutable std::mutex cirrantEventsLock_;
    std::vector<std::shared_ptr<CirrantEvent>> cirrantEvents;
    // The patcher and its two flags, which the save timer's thread writes.
    mutable std::mutex patchingLock_;
    std::shared_ptr<KXContentPatcher> contentPatcher;
    // The patcher of the last check that ended, still linked with its backend delegate (a check
    // ends inside the patcher's own event); unlinked by the next check or as the session goes.
    std::shared_ptr<KXContentPatcher> retiredPatcher_;
    bool checkForPatching = false;
    bool justCheckForUpdates = false;
    // Expires with the session: a patcher that outlives it tells nobody.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  public:
    // --- Construction, pause and reset (session/Session.cpp, session/SessionLifecycle.cpp) ---
    // The scratch values the modes share (session/SessionSessionProperties.h).
    class SessionProperties;
    // The actions of a premium spend the player is asked to confirm; they come with the store
    // modes.
    class HardSpendActions;

    // True while the game shown is a friend's town; one flag for the process, read and written
    // as InFriendsGame. The content load builds the friend-mode state machines then.
    static inline bool WendleTownGame = false;
    static bool InFriendsGame() { return WendleTownGame; }
    static void InFriendsGame(bool value) { WendleTownGame = value; }
    // The developer switches, made by the first session and kept by every later one.
    static inline std::shared_ptr<DebugManager> debugManager;
    // Held by the land-expansion purchase.
    static inline std::mutex expandLock;
    // Flags of the loading pipeline and the play state.
    static inline bool didRegisterNotifications = false;
    static inline bool loggingTimedDependents = false;
    static inline bool draggingCamera = false;
    static inline bool fogEnabled = false;

    // The clock the loading's world slices are timed by (none: the process's real time); a host
    // on a fixed frame step gives its frame clock, so that every scripted run loads alike.
    std::function<double()> loadStopwatch;
    // The clock the guidance's step delays read, UTC ticks (none: the process's clock); handed to
    // every game the session takes, so that a fixed-step host's tutorial keeps its frames.
    std::function<int64_t()> guidanceClock;

    // The app going to the background (true) or coming back (false).
    void OnPause(bool paused);
    // The app losing (false) or gaining (true) the focus.
    void OnAppFocus(bool bFocus);
    // Decides whether a resumed session starts over from sign-in: at most once in 5 s, never
    // offline, during a purchase or in a friend's town. With a stored save timestamp and no
    // reboot setting the backend is asked for a newer save first (OnTestContextResponder).
    void HandleReset(bool forceReset);
    // The answer to HandleReset's question: any save newer than the stored timestamp restarts
    // the session.
    void OnTestContextResponder(const std::shared_ptr<CirrantContext>& context);
    // Marks the game as running or not; running starts the save timer, the purchase monitor
    // and the frame statistics, not running pauses only the statistics.
    void GameInitialized(bool initialized);
    // Forgets the signed-in user and the game, for a new sign-in.
    void ClearUserState();
    // Requests a save to the server on the next frame.
    void SaveGame() { saveGame = true; }
    // Loads the local profile of the player under "user_data" of the backend call's context and
    // hands it to the web file server and the analytics recorder.
    void SetupPlayer(const std::shared_ptr<CirrantContext>& context);
    // Forgets the game without clearing it; the loading pipelines assemble a new one.
    void DropGame() { theGame_.reset(); }
    // Stops the save timer and the purchase monitor and unregisters the native-message
    // handlers: a session about to be dropped must not be called from a worker or the native
    // side. Its screens stay.
    void StopBackgroundWork();

    // The shared values of the modes; made with the session.
    std::unique_ptr<SessionProperties> properties;
    // The session's local version number.
    int32_t currentVersion = 1;
    // The game's backend callback object.
    std::shared_ptr<KXAuth> auth;
    // The background music; null until the session made its world view.
    std::shared_ptr<MusicManager> musicManager;
    // Handles the action of a tapped push notification.
    std::shared_ptr<PushNotificationManager> pushNotificationManager;
    // When the session last decided whether to reset (UTC).
    DateTime lastResetTime;
    // Epoch seconds when the app was paused; empty while it runs.
    std::optional<uint64_t> m_ulPauseTimestamp;
    // The 60 s pending-purchase timer; null until the game is initialised.
    std::shared_ptr<KXTransactionMonitor> transactionMonitor;
    // The frame statistics' scene object and its tracker; null until the game is initialised
    // with statistics tracking on.
    platform::SceneObjectPtr statisticsTracker;
    std::shared_ptr<KXStatisticsTracker> tracker;
    // The session came back from a friend's town.
    bool WasInFriendsGame = false;
    // The music and sound switches before entering a friend's town.
    bool musicStateBeforeWT = false;
    bool sfxStateBeforeWT = false;
    // A reload is under way; the one automatic reload was used.
    bool gameIsReloading = false;
    bool haveReloaded = false;

  private:
    // Constructor steps 4 to 8 and 12 (session/SessionAssembly.cpp): the world camera and
    // sound, the push and debug managers, the screen effects and the GUI layers; the ad
    // placements.
    void AssembleServices();
    void AssemblePlacements();
    // The six particle requests of the screen wipes, taps and fog
    // (presentation/SessionEffectRequests.cpp).
    void InitScreenSwipeEffects();
    // Stores the patched file's manifest hash under its name when it changed; true when a
    // stored value was replaced.
    bool StoreChangedHash(const std::string& file);
    // The friend's-town splash when in or just back from one, else the normal one.
    void PrepareSplashScreens();
    bool InOrBackFromFriendsGame() const { return InFriendsGame() || WasInFriendsGame; }

  public:
    // --- Screen effects and movies (presentation/SessionEffectRequests.h,
    // presentation/SessionScreenEffects.cpp, session/states/Movie.cpp) ---
    // The clients that place the session's own particle effects: four full-screen wipes from
    // fixed points of the screen, the tap and the fog at positions set by their callers.
    class BubbleSwipeParticleSystemRequestDelegate;
    class ConfettiSwipeParticleSystemRequestDelegate;
    class BalloonSwipeParticleSystemRequestDelegate;
    class SeaflowerSwipeParticleSystemRequestDelegate;
    class TapFXParticleSystemRequestDelegate;
    class FogEffectRequestDelegate;

    // Each plays its sound and asks the game's world for its effects; nothing without a world.
    void PlayBubbleScreenSwipeEffect();
    void PlayConfettiScreenSwipeEffect();
    void PlaySeaflowerAndBubbleScreenSwipeEffect();
    // The bubble click at the world position (no sound).
    void PlayTapParticleEffect(platform::Vector3 position);
    // The five drifting fog layers, each handed on after 40 s (no sound).
    void PlayFogParticleEffects();

    // Sets the "Movie" state's video and the state it requests afterwards, then requests it with
    // a new context.
    void PlayMovie(const std::string& movie, const std::string& nextSession);
    void PlayMovieFromInventory(const std::string& movie) { PlayMovie(movie, "Inventory"); }
    void PlayMovieFromPlaying(const std::string& movie) { PlayMovie(movie, "Playing"); }
    void PlayMovieFromShowingDialog(const std::string& movie) { PlayMovie(movie, "ShowingDialog"); }
    // After sign-in: a new player without a game file first sees the intro video; then, or
    // straight away, "resolve_user".
    static void ChangeToResolveSessionStateOnStartup(Session& session);

    // Made once with the session and kept for its whole life; the requests hold them shared.
    std::shared_ptr<BubbleSwipeParticleSystemRequestDelegate> bubbleSwipeRequestDelegate;
    std::shared_ptr<ConfettiSwipeParticleSystemRequestDelegate> confettiSwipeRequestDelegate;
    std::shared_ptr<BalloonSwipeParticleSystemRequestDelegate> balloonSwipeRequestDelegate;
    std::shared_ptr<SeaflowerSwipeParticleSystemRequestDelegate> seaflowerSwipeRequestDelegate;
    std::shared_ptr<TapFXParticleSystemRequestDelegate> tapFXRequestDelegate;
    std::shared_ptr<FogEffectRequestDelegate> fogEffectRequestDelegate;

  public:
    // --- The state machine: one named game mode at a time, changed at the start of a frame ---
    // The base of every state (session/SessionState.h).
    class State;
    // A change not yet carried out: the registry name, and whether the new state's screens go
    // into a new GUI screen context.
    struct StateChangeRequest {
        std::string state;
        bool changeContext = true;
    };
    // A row of the registry: the name modes request, its state, and a check that a request for
    // it must pass (none: every request passes).
    struct RegisteredState {
        const char* name;
        State* state;
        bool (*admits)(const Session& session);
    };
    // The registered states: the session core's (session/states) and the modes'
    // (session/modes, beside the play mode).
    class CheckPatching;
    class Stopping;
    class Authorizing;
    class GameStarting;
    class GameStopping;
    class SelectedPlaying;
    class Shopping;
    class Inventory;
    class CommunityEventSession;
    class BrowsingRecipes;
    class Paving;
    class Placing;
    // The abstract base of the two moving modes (session/modes/MoveBuilding.h).
    class MoveBuilding;
    class MoveBuildingInEdit;
    class MoveBuildingInPlacement;
    class MoveBuildingPanningInEdit;
    class MoveBuildingPanningInPlacement;
    class DragFeeding;
    class Sync;
    class InAppPurchasing;
    class ShowingDialog;
    class HardSpendConfirm;
    class HardSpendPassthrough;
    class InsufficientDialog;
    class NewExpansion;
    class Expanding;
    class Clearing;
    class Options;
    class Movie;
    class SessionDebug;
    class ErrorDialog;
    class GetJelly;
    class Editing;
    class Credits;
    class SellBuildingConfirmation;
    class StashBuildingConfirmation;
    class Vending;
    class ResolveUser;
    class VisitGameStarting;
    class UnitBusy;
    class UnitIdle;
    class AgeGate;
    class Help;
    class FBAgeGate;
    class FacebookLogin;
    class FacebookLogout;
    class Sunset;

    // The registry in its order, built on first use and shared by every session, so what a
    // state keeps survives a new session (session/SessionAssembly.cpp). A row's state may be
    // re-pointed, as tests do with recording states.
    static std::span<RegisteredState> States();
    // The registry's row of the name, compared exactly; null for a name not registered.
    static RegisteredState* FindState(std::string_view name);

    // Queues a change to the named state for the next frame. Refused silently while changes
    // are off or when the row's check fails; a name not registered is refused with an error
    // line, so the current state stays valid. Safe from any thread.
    void ChangeState(const std::string& state, bool newContext = true);
    // Frame step, before the update: carries out the changes queued so far, in order. An
    // exception from a state or the game ends the frame's changes and passes on; the changes
    // after the failing one go back to the front of the queue for the next frame.
    void ProcessStateChanges();
    // The current state; never null.
    State* TheState() const { return state; }
    // The changes queued and not yet carried out, in order.
    std::vector<StateChangeRequest> QueuedStateChanges() const;

    // When false every change request is refused; the loading states lower it while they run.
    std::atomic<bool> canChangeState = true;
    // A state to return to after a detour (the social login's).
    std::string NextState;

    // --- GUI screen contexts (the screen builder's stack) ---
    // The context the current state's screens go into; a change with a new context pushes a
    // new one, and the frame step releases those between it and simulationContext.
    std::shared_ptr<KXUIBuilder::ScreenContext> currentGuiContext;
    // The bottom context, below every mode's screens: it owns the scratch screen.
    std::shared_ptr<KXUIBuilder::ScreenContext> simulationContext;
    // The parent of world-anchored widgets, at the back of the GUI.
    std::shared_ptr<KXGUIScreen> simulationScratchScreen;

    // --- The driver's view of the state machine ---
    // Told the registry name of each state entered, after its OnEnter; null by default. The
    // driver hands its own to every session it makes (the host's reporter, tests).
    std::function<void(const std::string& registryName)> onStateEntered;

  private:
    void SetState(const StateChangeRequest& request);

    State* state = nullptr;
    mutable std::mutex queuedStateChangesLock_;
    std::vector<StateChangeRequest> queuedStateChanges;
    // The frame's changes being carried out; kept, so a frame allocates nothing once warm.
    std::vector<StateChangeRequest> processingStateChanges_;

  public:
    // --- The main loop: the session's per-frame step after the state changes ---
    // A callback run once at the start of the next frame's update.
    using GameloopAction = std::function<void()>;

    // Averages the frame rate over windows of half a second; reads 0 until the first window
    // has ended.
    class FramerateWatcher {
      public:
        // Samples this frame from the running engine's time scale and delta time; nothing
        // without an engine.
        void OnUpdate();
        // Samples a frame of that time scale and length.
        void OnUpdate(float timeScale, float deltaTime);
        // The average of the last finished window.
        float Framerate() const { return prevWindowsFPS; }

      private:
        float frequency = 0.5f;
        float accum = 0.0f;
        int32_t frames = 0;
        float waitTime = 0.0f;
        float prevWindowsFPS = 0.0f;
    };

    // The frame's update (session/SessionMainLoop.cpp), called right after ProcessStateChanges.
    // An exception is sent as a log dump and passes on; the rest of the frame is skipped.
    void OnUpdate();
    // Runs the action once on the next frame. Main thread only.
    void AddAction(GameloopAction action);

    // Restart through "Sync" on the next frame. Each write is logged.
    bool reinitializeSession() const { return reinitializeSession_; }
    void reinitializeSession(bool value);
    // A resynchronisation after going offline is under way. Each write is logged.
    bool resyncConnection() const { return resyncConnection_; }
    void resyncConnection(bool value);

    // Posts the error dialog's five values to the session's mailbox, in order, and requests
    // "ErrorDialog" with a new context. The texts are posted as given; callers localise them.
    static void ErrorMessageHandler(Session& session, const std::string& title,
                                    const std::string& message, const std::string& okButtonLabel,
                                    std::function<void()> okAction, float messageScale);
    // One live event of the backend, taken from the list by the frame.
    void HandleCirrantEvent(const std::shared_ptr<CirrantEvent>& cirrantEvent);

    // The next network-down notice may be shown.
    bool notifyOnDisconnect = false;
    // The offline notice is on screen.
    bool isShowingOfflineDialog = false;
    // Whether the backend was reachable on the previous frame.
    bool lastOnlineState = true;
    // Whether the current state is "Shopping".
    bool marketpalceActive = false;
    // Real seconds since start-up at the previous frame's camera update.
    float lastUpdateTime = 0.0f;
    // Epoch seconds of the last log dump sent on a shake, shared by every session.
    static inline int64_t logDumpShake = 0;
    // Replies of worker threads, run on the main thread at the end of each frame.
    std::unique_ptr<town::CallbackQueue> callbackQueue = std::make_unique<town::CallbackQueue>();
    FramerateWatcher framerateWatcher;

  private:
    // Steps of OnUpdate (session/SessionMainLoop.cpp).
    void RunActions();
    // The notices, live events and pending reload of the session's game; true when the frame
    // ends here.
    bool GameChecks();
    void HandleCirrantEvents();
    // Subscribes the listeners of the "CheckPatching" and "GameStarting" states to a check
    // about to start.
    void SubscribePatchingStates(KXContentPatcher& patcher);

    std::atomic<bool> reinitializeSession_ = false;
    std::atomic<bool> resyncConnection_ = false;
    std::vector<GameloopAction> actions;
    // The actions of the frame being run; kept for its capacity.
    std::vector<GameloopAction> runningActions_;

  public:
    // --- Services for the game modes: picking and grabbing world objects, the dialogs of
    // --- premium currency and missing resources, premium purchases, the inventory's soft lock
    // --- and plain accessors (session/SessionPicking.cpp, session/modes/SessionGrabbing.cpp,
    // --- session/SessionDialogOpeners.cpp, session/SessionModeServices.cpp) ---
    // Keeps the best of the objects under a touch (session/SessionPrioritizer.h); the ranking
    // by selection priority (session/modes/SelectionPrioritizer.h).
    class Prioritizer;
    class SelectionPrioritizer;
    // The ranking of the residents a dragged good tempts (session/modes/TemptationPrioritizer.h).
    class TemptationPrioritizer;
    // Starts the edit move of the game's selected object (session/modes/PushForPlacementHelper.h).
    class PushForPlacementHelper;
    // Answers true for an object that picking leaves out.
    using SimulatedFilter = std::function<bool(const Simulated&)>;

    // Writes the ray through the screen point (pixels from the bottom left) to rayCast and
    // returns the objects it picks, nearest to its origin first, narrowed to the guided-play
    // whitelist while one is active and without those that filterOutMatching (when given)
    // matches. Nothing without a scene or a scene camera.
    static std::vector<Simulated*> FindSimulatedsUnderPoint(
        const SimulatedFilter& filterOutMatching, Simulation& simulation, const KXCamera& camera,
        platform::Vector2 screenPos, platform::Ray& rayCast);
    // Offers those objects in order to the prioritizer and returns its best; null for none.
    static Simulated* FindBestSimulatedUnderPoint(Prioritizer& prioritizer,
                                                  const SimulatedFilter& filterOutMatching,
                                                  Simulation& simulation, const KXCamera& camera,
                                                  platform::Vector2 screenPos,
                                                  platform::Ray& rayCast);
    static Simulated* FindBestSimulatedUnderPoint(Prioritizer& prioritizer, Simulation& simulation,
                                                  const KXCamera& camera,
                                                  platform::Vector2 screenPos,
                                                  platform::Ray& rayCast);
    // The selected object when it is among those objects, else null; with none selected only
    // the ray is written.
    static Simulated* FindAlreadySelected(const SimulatedFilter& filterOutMatching,
                                          Simulation& simulation, const KXCamera& camera,
                                          platform::Vector2 screenPos, platform::Ray& rayCast,
                                          Simulated* selected);

    // Picks an object up to move it in the edit mode: the first object the event's ray picks
    // (no whitelist narrowing), the first of the candidates, or the candidate itself. Refused
    // (false) for an object that may not be grabbed and while guided play whitelists objects;
    // otherwise the event is posted as "CurrentGuiEventInfo", the object becomes the game's
    // selected one and "MoveBuildingInEdit" is requested with a new context.
    static bool TryGrabSimulated(Session& session, const KXGUIEvent& evt);
    static bool TryGrabSimulated(Session& session, const std::vector<Simulated*>& candidates,
                                 const KXGUIEvent& evt);
    static bool TryGrabSimulated(Session& session, Simulated& candidateSimulated,
                                 const KXGUIEvent& evt);

    // The premium-currency offer and the too-few-resources dialog: their values go to the
    // mailbox in order, then "GetJelly" or "InsufficientDialog" is requested with a new
    // context. Texts are posted as given; callers localise them.
    static void GetJellyHandler(Session& session, const std::string& title,
                                const std::string& message, const std::string& question,
                                const std::string& okButtonLabel,
                                const std::string& cancelButtonLabel,
                                std::function<void()> okAction, std::function<void()> cancelAction);
    static void InsufficientResourcesHandler(Session& session, const std::string& itemName,
                                             int32_t itemDID, std::function<void()> okAction,
                                             std::function<void()> cancelAction,
                                             std::shared_ptr<Cost> insufficientCost);

    // With the game's real-money store enabled, opens its transaction for the product, keeps
    // the product as iapBundleName and requests "InAppPurchasing"; otherwise only logs.
    void PurchasePremiumProduct(const std::string& productIdentifier);
    // Unlocks "inventory_soft" the first time the player opens the inventory: runs its unlock
    // action and records the unlock ("uf"). Nothing once the feature is on.
    void CheckInventorySoftLock();
    // Local notifications need no registration in this build.
    void RegisterForLocalNotifications() {}

    const std::shared_ptr<KXAuth>& Auth() const { return auth; }
    town::CallbackQueue* CallbackQueue() const { return callbackQueue.get(); }
    // Null until the game is initialised.
    const std::shared_ptr<KXTransactionMonitor>& TransactionMonitor() const {
        return transactionMonitor;
    }
    const std::shared_ptr<KXGUIScreen>& SimulationKXGUIScreen() const {
        return simulationScratchScreen;
    }
    int32_t GetLocalVersion() const { return currentVersion; }
    bool PlayerIsLoggedIn() const { return thePlayer_ != nullptr; }
    static bool IsOnline();
    // The social-login age check was passed: the preference "PassedFBAgeCheck" holds an integer
    // above 0.
    static bool IsAgeAppropriate();

  private:
    // The camera ray through a screen point; none without a scene camera.
    static std::optional<platform::Ray> ScreenRay(const KXCamera& camera,
                                                  platform::Vector2 screenPos);

  public:
    // --- Live events and their rewards (session/SessionLiveEvents.cpp, SessionRewards.cpp) ---
    // Turns one live-event action into a reward, cuts buildings to what their instance limit
    // still allows, applies costume and movie unlocks, gives the reward to the game and records
    // it as "rra" under the reward's name. Nothing is given without a game.
    void GiveCirrantReward(const CirrantEvent::CirrantEventAction& reward);
    // Stores quantity in dict under the rest of rewardName when it starts with prefix.
    static void PopulateRewardDict(std::string_view prefix, const DictPtr& dict,
                                   std::string_view rewardName, int32_t quantity);
    // The buildings of the did in the game's world plus those waiting in its inventory; a game
    // without a world or inventory raises.
    static int32_t OwnedBuildingCount(const Game& game, int32_t did);

  private:
    // Whether none of a banner's requirements fails; a requirement that raises is logged and
    // ends the check with the result so far.
    bool CirrantRequirementsPass(const CirrantEvent& cirrantEvent);
    bool CirrantRequirementPasses(const CirrantEvent::CirrantEventRequirements& requirement);
    // The seasonal games dialogs of a "quibbly_games_banner" action.
    void ShowQuibblyGamesDialog(const CirrantEvent::CirrantEventAction& action);
};

}  // namespace town
