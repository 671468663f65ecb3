// The state that loads the own town, a step a frame, and the start-up loading screen every
// start-up and reload state shows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/AssetServices.h"
#include "foundation/Dictionary.h"
#include "foundation/MVUtils.h"
#include "session/SessionState.h"

namespace town {

class CirrantContext;
class CirrantDictionary;
class CirrantError;
class CommunityEvent;
class Exception;
class Game;
class GameDataAhead;
class KXGUIConfirmationDialog;
class KXGUIElement;
class KXGUIEvent;
class KXGUILabel;
class KXGUIScreen;
class StaticContentLoader;
namespace platform {
class TextureDecodeAhead;
}

class Session::GameStarting : public Session::State {
  public:
    // Which splash the loading screen shows: the normal one, the friend's town's, or none.
    enum class SplashScreenState { Loading = 0, Wendle = 1, None = 2 };

    // The step numbers: the index into processes; STATE_LAST after the last step, STATE_ERROR
    // after a fatal error.
    enum GameStartingState : int32_t {
        STATE_FIRST = -1,
        STATE_PATCHING_CONTENT = 0,
        STATE_ASSEMBLE_GAME_STATE = 1,
        STATE_LOAD_ENTITY_BLUEPRINTS = 2,
        STATE_CREATE_GAME = 3,
        STATE_LOAD_ASSETS = 4,
        STATE_FETCH_PRODUCT_INFO = 5,
        STATE_AWAIT_PRODUCT_INFO = 6,
        STATE_FETCH_PURCHASE_INFO = 7,
        STATE_AWAIT_PURCHASE_INFO = 8,
        STATE_START_STORE = 9,
        STATE_LOAD_ASSETS_TERRAIN = 10,
        STATE_LOAD_ASSETS_SIMULATION = 11,
        STATE_PRECACHE_GUI = 12,
        STATE_LOAD_ASSETS_TIME_DEPENDENTS = 13,
        STATE_LOAD_ASSETS_SEND_COMMANDS = 14,
        STATE_CREATE_TERRAIN_MESHES = 15,
        STATE_LOAD_ASSETS_ACTIVATE_QUESTS = 16,
        STATE_PROCESS_PENDING = 17,
        STATE_UNLOAD_UNUSED_ASSETS = 18,
        STATE_SETUP_SIMULATION = 19,
        STATE_LOAD_CIRRANT_COMMUNITY_EVENTS = 20,
        STATE_ANALYTICS_BOOKKEPING = 21,
        STATE_LAST = 22,
        STATE_ERROR = 23,
    };
    static constexpr int32_t kStepCount = 22;

    // One step of the pipeline: called with the session every frame until it advances.
    using ProcessStartingProgressState = std::function<void(Session&)>;

    // The mailbox keys of the loading screen and of its privacy-policy button.
    static constexpr const char* kStartingProgressKey = "starting_progress";
    static constexpr const char* kVisitStartingProgressKey = "visit_starting_progress";
    static constexpr const char* kPolicyButtonKey = "policy_button";
    // Boxed true while queued dialogs wait for the play state.
    static constexpr const char* kDialogsToShowKey = "dialogs_to_show";
    // The purchase wait's budget over the life of the process, in seconds.
    static constexpr float kPurchaseInfoTimeout = 15.0f;
    // The pool of reward widgets made in step 12.
    static constexpr int32_t kRewardWidgetPoolSize = 20;

    GameStarting();
    ~GameStarting() override;

    // --- The pipeline (GameStartingPipeline.cpp) -------------------------------------------
    void OnEnter(Session& session) override;
    void OnUpdate(Session& session) override;
    void OnLeave(Session& session) override;
    // Going to the background or quitting part-way through step 19's world update: the rest of
    // it runs at once, so that what follows (a save, the resume's treasure timers) meets the
    // world as one update leaves it.
    void BeforeSuspendSave(Session& session) override;
    // Under the state's lock: currentState += currentAdvance, then currentAdvance = 0, so two
    // advances in one frame move one step.
    void AdvanceState(Session& session);
    // Every event of a check the session starts, after the "CheckPatching" state's listener:
    // only step 0 listens, and "patchingDone" advances it.
    virtual void PatchingEventListener(const std::string& patchingEvent, Session& session);
    // Asks the backend for the player's saved game; the reply is stored by OnLoadGameDelegate.
    void CallLoadFromNetwork(Session& session, bool isRetryAttempt);
    // The saved-game reply, kept for step 3.
    void OnLoadGameDelegate(const std::shared_ptr<CirrantContext>& context);

    // The label shown while a step runs, as data: "4%" .. "100%" without the download share.
    static const std::array<const char*, kStepCount>& StepLabels();
    // The progress shown while step runs, with the content download's fraction (0..1) of step 0.
    static float StepProgress(int32_t step, float downloadFraction);

    // --- The steps (GameStartingSteps*.cpp) -------------------------------------------------
    void PatchContent(Session& session);
    void AssembleGameState(Session& session);
    void LoadEntityBlueprints(Session& session);
    void LoadAssets(Session& session);
    void FetchProductInfo(Session& session);
    void AwaitProductInfo(Session& session);
    void FetchPurchaseInfo(Session& session);
    void AwaitPurchaseInfo(Session& session);
    void StartStore(Session& session);
    void LoadLocalAssetsTerrain(Session& session);
    void LoadLocalAssetsCreateSimulation(Session& session);
    void PrecacheGUI(Session& session);
    void LoadLocalAssetsLoadTimeDependents(Session& session);
    void LoadLocalAssetsSendPendingCommands(Session& session);
    void CreateTerrainMeshes(Session& session);
    void LoadLocalAssetsActivateQuests(Session& session);
    void ProcessTriggers(Session& session);
    void HandleUnusedAssets(Session& session);
    void SetupSimulation(Session& session);
    // Goes on with step 19's pending world update, for a load slice or else to its end; the
    // treasure timers start once it is whole.
    void GoOnWithFirstUpdate(Session& session, bool atOnce);
    void LoadCirrantCommunityEvents(Session& session);
    void AnalyticsBookkeeping(Session& session);

    // --- Start-up extras (GameStartingExtras.cpp) --------------------------------------------
    // Leaves the dialogs the quest and community event managers want shown to the play state
    // ("dialogs_to_show"), and advances the pipeline.
    void DeferDialogs(Session& session);
    // --- Start-up extras: step 20's replies, the final frame's one-time dialogs and the
    // daily-bonus reply (GameStartingCommunityEvents.cpp, GameStartingFinalFrame.cpp,
    // GameStartingLaunchDialogs.cpp) ----------------------------------------------------------
    // One community-event upload's reply (success and error are not looked at): the next
    // event's value, or after the last the pipeline advanced and the cursor cleared.
    static void HandleSetValueFinished(bool bSuccess, const std::shared_ptr<CirrantError>& pError,
                                       const std::shared_ptr<CirrantDictionary>& pData,
                                       const std::shared_ptr<CirrantContext>& pContext);
    // The calendar reply: online with a calendar, the daily-bonus dialog unless today's bonus
    // was collected; else the reply's error code logged.
    static void DisplayDailyBonus(const std::shared_ptr<CirrantContext>& context);
    // The one-time dialogs after past seasonal events, each queued once.
    static void ShowLaunchDialogs(Session& session, Game& game);
    // The upload's cursor and its reply subscription, cleared on entry and after the upload.
    static void ClearCommunityEventCursor();

    // --- Game creation: step 3 (GameStartingCreateGame.cpp, GameStartingErrors.cpp) ----------
    // Waits for the saved-game reply, then makes the session's game from the server save, the
    // local save, the device-folder game or a new game.
    void CreateGame(Session& session);
    // The end of step 3: DeferDialogs, or the newer-protocol dialog when the state is of a
    // newer protocol than this build (the pipeline then never advances).
    void OnGameCreated(Session& session);
    // Adopts a game built from the server save; false (and the timestamp deleted) without one.
    bool CheckServerGameWithSession(Session& session, bool canSave);
    // The dialog for a server game that failed to build, with its e-mail button.
    void CRITICAL_ERROR_ALL_GAMES_CORRUPTED(Session& session, const std::exception& e);
    // message + " - " + the decimal error id.
    static std::string WithErrorID(const std::string& message, int32_t errorID);
    // The pipeline's error dialog: the builder's, parented to the main view.
    static std::shared_ptr<KXGUIConfirmationDialog> CreateErrorDialog(
        Session& session, const std::string& title, const std::string& message,
        const std::string& okButtonLabel, std::function<void()> okHandler,
        const std::optional<std::string>& cancelButtonLabel, std::function<void()> cancelHandler,
        float messageScale, float titleScale);
    static std::shared_ptr<KXGUIConfirmationDialog> CreateErrorDialog(
        Session& session, const std::string& title, const std::string& message,
        const std::string& okButtonLabel, std::function<void()> okHandler, float messageScale,
        float titleScale);
    // True when any of the five pairs of summary texts differs.
    static bool dataIsChange(const std::string& level_server, const std::string& money_server,
                             const std::string& jelly_server, const std::string& patty_server,
                             const std::string& timeStamp_server, const std::string& level_local,
                             const std::string& money_local, const std::string& jelly_local,
                             const std::string& patty_local, const std::string& timeStamp_local);

    // --- Game creation's own parts (GameStartingCreateGame.cpp, GameStartingSaveChoice.cpp,
    // GameStartingErrors.cpp) -----------------------------------------------------------------
    // Writes a game file whole or not at all (a temporary file beside it, renamed into place);
    // false when it did not. Empty: the file system's own. Tests set it to stop an adoption
    // midway.
    std::function<bool(const std::string& path, std::string_view text)> writeGameFileAtomic;
    // The unusable-game dialog: code 302's own message or the corrupted-game one with the code;
    // its OK releases it and asks the server again.
    void ShowUnusableGameDialog(Session& session, int32_t code);

    // --- The loading screen (GameStarting.cpp) ------------------------------------------------
    // Pushes and returns the start-up loading screen: the friend-town form while in or just back
    // from a friend's town, posted under startingProgress; with changeInitState the session is
    // marked not initialised. A missing element is a null-reference error.
    static std::shared_ptr<KXGUIScreen> CreateLoadingScreen(Session& session, bool makeLoadingBar,
                                                            const std::string& startingProgress,
                                                            bool changeInitState);
    // Loads and unloads the splash atlases of the main GUI view for the state.
    static void ResetShowSplashScreen(SplashScreenState state);
    // The state the splash atlases were last set for.
    static SplashScreenState ShownSplashScreen() { return splashScreenState; }
    // Unloads the save-choice screen's atlas "SaveGameUI" from the main GUI view.
    static void UnloadSaveGameAtlas();
    // The loading screen's unconsumed touches: nothing to do.
    static void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);

    // --- Fields ------------------------------------------------------------------------------
    int32_t currentState = STATE_FIRST;
    int32_t currentAdvance = 1;
    std::array<ProcessStartingProgressState, kStepCount> processes;
    std::shared_ptr<CirrantContext> LOAD_GAME_CONTEXT;
    std::unique_ptr<StaticContentLoader> contentLoader;
    int32_t performedMigration = 0;
    int32_t precacheGUIState = 0;
    int32_t loadTimeDependentsState = 0;
    // Step 19's world update has begun and not yet ended.
    bool firstUpdatePending = false;
    float elapsedPurchaseInfoTime = 0.0f;
    std::shared_ptr<AssetServices::AssetServicesMonitor> mUnloadAssetMonitor;
    // The save-choice screen (a SaveGameScreen) while it is shown.
    std::shared_ptr<KXGUIScreen> saveGameScreen;
    std::shared_ptr<KXGUIElement> policyButton;
    std::shared_ptr<KXGUILabel> policy_Label;
    // Weak: a later state may let the loading screen go while the pipeline still runs.
    std::weak_ptr<KXGUIElement> loadingSpinner;
    float errorMessageScale = 0.85f;
    float errorTitleScale = 0.45f;
    // The choice data while the save-choice screen is open: the server's game state and the
    // game built from the local save.
    DictPtr gameServer;
    std::shared_ptr<Game> gameLocal;
    // The images of the terrain (step 10) and of the first world sprite (step 13) decoded off
    // the main thread: the step waits for them, over as many frames as they take, before its
    // work, so no frame of it decodes an image. Null while no step waits.
    std::shared_ptr<platform::TextureDecodeAhead> decodesAhead;
    // True once the images of the first existing material are decoded: the first call starts
    // the decode, later calls poll it.
    bool DecodedAhead(const std::vector<std::string>& materials);
    // Step 13's server save while its data is read off the main thread (GameDataAhead); null
    // before the save and once it is sent.
    std::shared_ptr<GameDataAhead> serverSaveAhead;

    // An app-update dialog is open; one flag for the process.
    static inline bool didOpenUpdateDialog = false;
    // The community-event upload's cursor: its session (null when none runs), the events and
    // the one in flight.
    static inline Session* _CommunityEventSession = nullptr;
    static inline std::vector<std::shared_ptr<CommunityEvent>> _CommunityEvents;
    static inline int32_t _CommunityEventIndex = 0;
    // The upload's reply subscription (0: none) and the pipeline it advances.
    static inline int communityEventToken_ = 0;
    static inline GameStarting* communityEventPipeline_ = nullptr;
    // The final frame's work has run; the state is left a frame later.
    bool finalFrameRun_ = false;

  private:
    // Game creation's steps: without a server game, with one, and the device-folder game.
    void CreateWithoutServerGame(Session& session, bool status, bool retry,
                                 const std::optional<std::string>& deviceGame);
    void CreateWithServerGame(Session& session, const std::shared_ptr<CirrantDictionary>& save,
                              const std::optional<std::string>& deviceGame);
    // The device folder's "game.json" when it is another file than the player's own; none
    // without one or for a device id that would leave the cache root.
    std::optional<std::string> DeviceGameToAdopt(const Session& session) const;
    // Puts the device-folder game in place of the player's and then deletes the device copy;
    // false (logged) when the player's file was not replaced.
    bool AdoptDeviceGame(const Session& session, const std::string& devicePath);
    // The session's game from the server's game state, adopted; a failure passes on.
    void UseServerGame(Session& session);
    // The save-choice screen over the two summaries, and the confirmation of one side.
    void ShowSaveGameChoice(Session& session, const MVUtils::GameDetails& server,
                            const MVUtils::GameDetails& local);
    void ConfirmSaveChoice(Session& session, bool keepServer);
    // The chosen game is the session's: the privacy-policy button back, then OnGameCreated.
    void EndSaveChoice(Session& session);
    // The loading screen's privacy-policy button shown (with its label) or hidden.
    void ShowPolicyButton(bool shown);

    // Step 1's content load, a piece a frame: true once the content is loaded.
    bool LoadContentPiece(Session& session);
    // A step's exception: the one automatic reload, or the error dialog and STATE_ERROR.
    void HandleStepFailure(Session& session, const std::exception& e);
    // The loading screen's meter at progress and its label's percentage.
    void ShowProgress(KXGUIScreen& screen, float progress, bool downloading);
    // The final frame (STATE_LAST).
    void RunFinalFrame(Session& session);

    std::mutex advanceLock_;
    // Step 1's content load and step 4's blueprint resources have begun (their pieces then
    // follow a frame each).
    bool contentLoadBegun_ = false;
    bool blueprintResourcesBegun_ = false;
    // What the loading screen's label shows, and on which screen, so that a frame sets the
    // text only when it changes.
    const std::string* shownLabel_ = nullptr;
    const KXGUIScreen* shownScreen_ = nullptr;
    static inline SplashScreenState splashScreenState = SplashScreenState::None;
};

}  // namespace town
