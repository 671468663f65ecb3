// The loading pipeline's frame: entering, a step a frame under the loading screen, the advance,
// the saved-game request and the failure rule.
#include <array>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantVersions.h"
#include "content/StaticContentLoader.h"
#include "foundation/Exception.h"
#include "foundation/MVError.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIActivityIndicator.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/services/FileSystem.h"
#include "services/analytics/KXAnalytics.h"
#include "services/store/PlayHavenController.h"
#include "session/SessionSessionProperties.h"
#include "session/states/GameStarting.h"

namespace town {

namespace {

// The mailbox key, made once: a frame's take and post-back build no text.
const std::string& StartingProgressKey() {
    static const std::string key = Session::GameStarting::kStartingProgressKey;
    return key;
}

// "0%" .. "100%", made once, for the percentages the download share gives between the steps'.
const std::array<std::string, 101>& Percentages() {
    // The texts stay at fixed addresses for the life of the program. ShowProgress relies on that:
    // it remembers the address of the text last shown and compares addresses, not characters.
    static const std::array<std::string, 101> texts = [] {
        std::array<std::string, 101> made;
        for (size_t i = 0; i < made.size(); ++i) made[i] = std::to_string(i) + "%";
        return made;
    }();
    return texts;
}

// The step labels as texts, made once.
const std::array<std::string, Session::GameStarting::kStepCount>& StepLabelTexts() {
    // Static for the same reason as the percentages: the address of an entry identifies the text
    // on screen. Each entry is built from a C string, so no label may be null.
    static const std::array<std::string, Session::GameStarting::kStepCount> texts = [] {
        std::array<std::string, Session::GameStarting::kStepCount> made;
        for (size_t i = 0; i < made.size(); ++i) made[i] = Session::GameStarting::StepLabels()[i];
        return made;
    }();
    return texts;
}

// Empty when the backend or its player is missing, so that the error texts can be built at any
// point of the loading.
std::string UserTag() {
    const std::shared_ptr<CirrantInternal>& cirrant = CirrantInternal::instance();
    return cirrant && cirrant->Player() ? cirrant->Player()->UserTag() : std::string();
}

}  // namespace

Session::GameStarting::GameStarting() : State("Session+GameStarting") {}

Session::GameStarting::~GameStarting() = default;

// clang-format off
const std::array<const char*, Session::GameStarting::kStepCount>&
Session::GameStarting::StepLabels() {
    // Entry i is (i + 1) / 22 as a percentage with the fraction cut off: step 2 gives 13.6, shown
    // as "13%". A new step needs a new entry here, a new one in processes and a new kStepCount
    // together.
    static const std::array<const char*, kStepCount> labels = {
        "4%", "9%", "13%", "18%", "22%", "27%", "31%", "36%", "40%", "45%", "50%",
        "54%", "59%", "63%", "68%", "72%", "77%", "81%", "86%", "90%", "95%", "100%",
    };
    return labels;
}
// clang-format on

float Session::GameStarting::StepProgress(int32_t step, float downloadFraction) {
    // A twenty-second of the bar per step; a running download fills step 0's share.
    float progress = static_cast<float>(step + 1) / static_cast<float>(kStepCount);
    // The constant is 1/22. With half of the download done, step 0 stands at 0.045 + 0.023 =
    // 0.068; with all of it done, at 0.091, which is where step 1 begins, so the bar does not
    // jump.
    if (step == STATE_PATCHING_CONTENT) progress += downloadFraction * 0.045454547f;
    return progress;
}

// Puts the state back to its beginning, builds the screen, fills the table of steps and advances
// to the first one. The steps themselves run from OnUpdate, one call a frame.
void Session::GameStarting::OnEnter(Session& session) {
    // Stays false until RunFinalFrame or the reload in HandleStepFailure sets it again.
    session.canChangeState = false;
    Session::InFriendsGame(false);
    session.gameIsReloading = false;
    LOAD_GAME_CONTEXT = nullptr;
    ClearCommunityEventCursor();
    // Without this a second load would reach STATE_LAST and find its final frame already marked as
    // run.
    finalFrameRun_ = false;

    const std::shared_ptr<Player>& player = session.ThePlayer();
    if (session.playHavenController)
        session.playHavenController->RequestContent(
            player && Game::GameExists(*player)
                ? PlayHavenController::APP_START_PLACEMENT
                : PlayHavenController::FIRST_TIME_APP_START_PLACEMENT);
    if (session.properties) KXUIBuilder::SetHudActive(session.properties->playingHud.get(), false);

    // The call also posts the screen under kStartingProgressKey, where OnUpdate looks for it on
    // every frame.
    std::shared_ptr<KXGUIScreen> screen =
        CreateLoadingScreen(session, true, kStartingProgressKey, true);
    // The one element whose absence stops the entry. The label and the spinner may be missing; the
    // exception goes to the caller of OnEnter, not to HandleStepFailure.
    policyButton = screen->FindChild("privacy_policy");
    if (!policyButton)
        throw NullReferenceException("Loading screen element missing: privacy_policy");
    policy_Label =
        std::dynamic_pointer_cast<KXGUILabel>(policyButton->FindChild("privacy_policy_label"));
    // Held weakly: OnUpdate locks it on each frame and leaves out the turning once the element is
    // gone.
    loadingSpinner = screen->FindChild("loading_spinner");
    // Forgetting the last text and screen makes the first ShowProgress write its label even if the
    // step's text is the one shown last time.
    shownLabel_ = nullptr;
    shownScreen_ = nullptr;

    if (session.properties) session.properties->playDelayCounter = 0;
    if (CirrantInternal::IsOffline())
        if (const std::shared_ptr<CirrantInternal>& cirrant = CirrantInternal::instance())
            cirrant->ClearOfflineMode();

    // What the steps keep between frames is cleared before the first step runs, so that a load
    // started again after a failure does not take up work begun by the earlier one.
    performedMigration = 0;
    precacheGUIState = 0;
    loadTimeDependentsState = 0;
    firstUpdatePending = false;
    decodesAhead = nullptr;
    serverSaveAhead = nullptr;
    contentLoadBegun_ = false;
    blueprintResourcesBegun_ = false;

    // clang-format off
    processes = {
        [this](Session& s) { PatchContent(s); },
        [this](Session& s) { AssembleGameState(s); },
        [this](Session& s) { LoadEntityBlueprints(s); },
        [this](Session& s) { CreateGame(s); },
        [this](Session& s) { LoadAssets(s); },
        [this](Session& s) { FetchProductInfo(s); },
        [this](Session& s) { AwaitProductInfo(s); },
        [this](Session& s) { FetchPurchaseInfo(s); },
        [this](Session& s) { AwaitPurchaseInfo(s); },
        [this](Session& s) { StartStore(s); },
        [this](Session& s) { LoadLocalAssetsTerrain(s); },
        [this](Session& s) { LoadLocalAssetsCreateSimulation(s); },
        [this](Session& s) { PrecacheGUI(s); },
        [this](Session& s) { LoadLocalAssetsLoadTimeDependents(s); },
        [this](Session& s) { LoadLocalAssetsSendPendingCommands(s); },
        [this](Session& s) { CreateTerrainMeshes(s); },
        [this](Session& s) { LoadLocalAssetsActivateQuests(s); },
        [this](Session& s) { ProcessTriggers(s); },
        [this](Session& s) { HandleUnusedAssets(s); },
        [this](Session& s) { SetupSimulation(s); },
        [this](Session& s) { LoadCirrantCommunityEvents(s); },
        [this](Session& s) { AnalyticsBookkeeping(s); },
    };
    // clang-format on

    if (auto indicator = std::dynamic_pointer_cast<KXGUIActivityIndicator>(
            screen->FindChildSessionActionId("ActivityIndicator", true))) {
        indicator->SetCenter(platform::Vector3(4.0f, -2.7f, 3.2f));
        indicator->StartActivityIndicator();
    }
    if (platform::Engine* engine = platform::Engine::Current()) engine->SetTargetFrameRate(60);

    // Done after processes is filled. AdvanceState adds the 1, so the first update runs the step
    // after STATE_FIRST, and it leaves currentAdvance at 0, so a callback that advances before
    // that update changes nothing.
    currentState = STATE_FIRST;
    currentAdvance = 1;
    AdvanceState(session);

    if (!Session::didRegisterNotifications) {
        try {
            session.RegisterForLocalNotifications();
        } catch (const std::exception& e) {
            MVUtils::ErrorLog(
                Value(std::string("Failed to register user Notifications: ") + e.what()));
        }
        // Set after a failure too, so registration is tried once and an exception from it neither
        // stops the loading nor brings another try at the next entry.
        Session::didRegisterNotifications = true;
    }
}

// Calls the current step once a frame. A step that has not called AdvanceState is simply called
// again in the next frame, so steps that wait for a reply must bear repeated calls.
void Session::GameStarting::OnUpdate(Session& session) {
    // Allows one advance for this frame; AdvanceState uses it up.
    currentAdvance = 1;
    // After a critical failure nothing more runs, and the error dialog stays as it is.
    if (currentState == STATE_ERROR) return;
    if (currentState == STATE_LAST) {
        RunFinalFrame(session);
        return;
    }

    // The screen stays the mailbox's: another state may take it, or let it go.
    const Value posted = session.CheckAsyncRequest(StartingProgressKey());
    // Taking the value empties the mailbox, hence the post-back on the next line. Without it the
    // next frame, and OnLeave, would find no screen. A null value is not posted, so an empty
    // mailbox stays empty.
    const std::shared_ptr<KXGUIScreen> screen = posted.AsObject<KXGUIScreen>();
    if (!posted.IsNull()) session.AddAsyncResponse(StartingProgressKey(), posted, false);

    const platform::Engine* engine = platform::Engine::Current();
    const float frameTime = engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
    // The turn is scaled by the frame's time, which keeps its speed the same at any frame rate: a
    // frame of 0.02 s turns by 0.2.
    if (const std::shared_ptr<KXGUIElement> spinner = loadingSpinner.lock())
        if (platform::Transform* turned = spinner->tform())
            turned->Rotate(platform::Vector3(0.0f, 0.0f, -10.0f * frameTime));

    // Stays 0 outside the patching step, and 0 also selects the fixed step label in ShowProgress.
    float download = 0.0f;
    if (currentState == STATE_PATCHING_CONTENT)
        if (const std::shared_ptr<CirrantInternal>& cirrant = CirrantInternal::instance())
            if (const auto& versions = cirrant->Versions())
                download = versions->CurrentUpdateProgress();
    // Drawn before the step runs, because the step may change currentState, which picks the label.
    if (screen) ShowProgress(*screen, StepProgress(currentState, download), download > 0.0f);

    try {
        // The index is the state number, so the order of processes in OnEnter has to follow the
        // state constants.
        processes[static_cast<size_t>(currentState)](session);
    } catch (const std::exception& e) {
        HandleStepFailure(session, e);
    }
}

// Updates the meter on each call but the label only when its text or the screen changes. A screen
// without the meter or the label is accepted.
void Session::GameStarting::ShowProgress(KXGUIScreen& screen, float progress, bool downloading) {
    static const std::string meterKey = "loading";
    static const std::string labelKey = "progress";
    if (auto meter = screen.dynamicMeters.find(meterKey); meter != screen.dynamicMeters.end())
        meter->second->Progress(progress);
    auto label = screen.dynamicLabels.find(labelKey);
    if (label == screen.dynamicLabels.end()) return;
    // The text changes with the step, or with the download's share of step 0.
    const std::string& text = downloading ? Percentages()[static_cast<size_t>(progress * 100.0f)]
                                          : StepLabelTexts()[static_cast<size_t>(currentState)];
    // Compares addresses, which works because both tables are static. During a download a progress
    // of 0.068 picks entry 6, "6%", and the label is left alone until the next whole percent. The
    // screen is compared too, since a new one has not yet received the text.
    if (&text == shownLabel_ && &screen == shownScreen_) return;
    label->second->SetText(text);
    shownLabel_ = &text;
    shownScreen_ = &screen;
}

void Session::GameStarting::AdvanceState(Session& session) {
    (void)session;
    // Steps and callbacks both advance; the second advance of a frame adds nothing.
    std::lock_guard<std::mutex> lock(advanceLock_);
    // In state 4 the first call logs "LoadingScreen_5" and moves to 5. A second call in the same
    // frame finds currentAdvance at 0, logs nothing and leaves the state at 5.
    if (currentAdvance != 0 && session.Analytics)
        session.Analytics->LogLoadingFunnelStep("LoadingScreen_" +
                                                std::to_string(currentState + currentAdvance));
    currentState += currentAdvance;
    currentAdvance = 0;
}

void Session::GameStarting::PatchingEventListener(const std::string& patchingEvent,
                                                  Session& session) {
    // An event that comes after the patching step is ignored; otherwise a late "patchingDone"
    // would advance a step that has not finished.
    if (currentState != STATE_PATCHING_CONTENT) return;
    if (patchingEvent == "patchingDone") {
        MVUtils::DebugLog(Value("Patching is done. Proceeding."));
        AdvanceState(session);
    } else {
        MVUtils::DebugLog(Value("Patching is in progress with status " + patchingEvent));
    }
}

// Starts the request and does not wait. The reply is stored by OnLoadGameDelegate through a
// callback that captures this object, so the object has to live until the reply. Without a player
// the folder is empty and the timestamp -1.
void Session::GameStarting::CallLoadFromNetwork(Session& session, bool isRetryAttempt) {
    std::shared_ptr<CirrantContext> context = Game::CreateCirrantGameResponderContext(
        [this](const std::shared_ptr<CirrantContext>& reply) { OnLoadGameDelegate(reply); });
    // The key is added only on a retry; a first attempt carries no "retry" at all.
    if (isRetryAttempt) context->addValue(std::make_shared<CirrantValue>(true), "retry");
    const std::shared_ptr<Player>& player = session.ThePlayer();
    Game::LoadFromNetwork(player ? player->PlayerFolder() : std::string(),
                          player ? player->ReadTimestamp() : -1, context, session);
}

void Session::GameStarting::OnLoadGameDelegate(const std::shared_ptr<CirrantContext>& context) {
    // Only stores the reply. A null LOAD_GAME_CONTEXT therefore means that none has come yet,
    // which is why OnEnter and OnLeave clear it.
    LOAD_GAME_CONTEXT = context;
}

// The first failure of a session throws away local content and goes back to Authorizing; a later
// one ends in an error dialog. The session keeps the flag, so it outlasts the new entry into this
// state.
void Session::GameStarting::HandleStepFailure(Session& session, const std::exception& e) {
    // Null for exceptions of the standard library, which carry no stack trace; the logged trace is
    // then empty.
    const auto* own = dynamic_cast<const Exception*>(&e);
    const std::string message = e.what();
    const std::string trace = own ? own->StackTrace() : std::string();
    MVUtils::DebugLog(
        Value("SessionGameStarting - error processing state " + std::to_string(currentState)));
    if (!session.haveReloaded) {
        MVUtils::ErrorLog(Value("GAME MUST RELOAD: " + message + " at: " + trace));
        // Set before the clean-up, so that the next failure takes the critical path and the game
        // does not reload for ever.
        session.haveReloaded = true;
        if (const std::shared_ptr<Game>& game = session.TheGame())
            if (game->actionBuffer) game->actionBuffer->DestroyCache();
        const std::shared_ptr<CirrantInternal>& cirrant = CirrantInternal::instance();
        if (cirrant && cirrant->Versions()) {
            // With the version service present, it clears the content and the file list is
            // refreshed; without it the persistent assets directory is deleted directly.
            cirrant->Versions()->ClearAllContent();
            MVUtils::RefreshSAFiles();
        } else {
            platform::FileSystem::DeleteDirectory(MVUtils::GetPersistentAssetsPath());
        }
        // Still false from OnEnter, so it has to be lifted before the state can be left.
        session.canChangeState = true;
        session.ChangeState("Authorizing", true);
        return;
    }
    MVUtils::DebugLog(Value(message + "\n" + trace));
    MVUtils::ErrorLog(Value("GAME MUST RELOAD CRITICAL: " + message + " at: " + trace));
    // Computed while currentState still names the failed step: step 3 passes 203. After the change
    // to STATE_ERROR below, the number of the step would be lost.
    const int32_t code = MVError::GetErrorCode(own, 200 + currentState);
    // Code 302 has a message of its own that ends with the user's tag. Other codes append the tag
    // and the code, as in "tag-203", under the general message.
    const std::string text = code == 302
                                 ? Language::Get("!!ERROR_302_MESSAGE") + " " + UserTag() + "!"
                                 : Language::Get("!!ERROR_CORRUPTED_GAMESTATE_MESSAGE") + "\n" +
                                       UserTag() + "-" + std::to_string(code);
    CreateErrorDialog(
        session, Language::Get("!!ERROR_CORRUPTED_GAMESTATE_TITLE"), text,
        Language::Get("!!PREFAB_OK"), [] { KXUIBuilder::ReleaseTopScreen(); }, errorMessageScale,
        errorTitleScale);
    // Makes OnUpdate return early from now on; without it the failed step would run again in the
    // next frame and open another dialog.
    currentState = STATE_ERROR;
    MVUtils::LogDump(&session, "loading_error_" + std::to_string(code), own, nullptr);
}

}  // namespace town
