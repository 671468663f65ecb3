// The friend-town pipeline's frame: entering, a step a frame under the loading screen, the
// retrieval's end, the finish, the failure dialog and leaving.
#include "session/states/VisitGameStarting.h"

#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "content/EntityManager.h"
#include "content/StaticContentLoader.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "gui/screens/DialogService.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIActivityIndicator.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/Preferences.h"
#include "presentation/KXCamera.h"
#include "presentation/SoundService.h"
#include "quests/QuestManager.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXSettings.h"
#include "session/SessionSessionProperties.h"
#include "session/states/GameStarting.h"
#include "session/states/VisitGameStartingVisitFriendCirrantDelegate.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// Loads the friend town one step a frame. OnEnter resets the state, fills the table of steps and
// moves from -1 to step 0; OnUpdate then shows the progress and runs the step at currentState
// until that step calls AdvanceState. The retrieval is the exception: its step only sends the
// request, and GameRetrieved advances when the reply comes. After the last step OnUpdate goes to
// play and FinishPrivateData records the visit. A step that throws raises the failure dialog,
// which sets blockUpdates and so ends the stepping until the state is entered again.
constexpr const char* kInGameTrack = "InGame";
// The sound-effect switch's preference, and the expansion id that blocks every land purchase.
constexpr const char* kSoundEnabled = "sound_enabled";
constexpr int32_t kRestrictExpansionId = std::numeric_limits<int32_t>::min();
// Keys in the player's private data, all three used by FinishPrivateData.
constexpr const char* kVisitListKey = "KXJT_fdk";
constexpr const char* kCompletedQuestsKey = "KXJT_completed_quest_key";
constexpr const char* kFriendsRewardKey = "KXJT_friends_reward_key";

// Made once, because OnUpdate uses the key every frame and would otherwise build a string from the
// constant each time.
const std::string& ProgressKey() {
    static const std::string key = Session::VisitGameStarting::VISIT_STARTING_PROGRESS;
    return key;
}

// The program's own exceptions give their message and stack trace; for others the cast yields null
// and only what() is left.
std::string Describe(const std::exception& e) {
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own ? own->Message() + "\n" + own->StackTrace() : std::string(e.what());
}

bool Flag(const CirrantContext& context, const char* key) {
    return CirrantValue::ToBool(
        std::dynamic_pointer_cast<CirrantValue>(context.objectWithKey(key)));
}

}  // namespace

Session::VisitGameStarting::VisitGameStarting() : State("Session+VisitGameStarting") {}

// Defined here, where StaticContentLoader is a complete type: the header only declares it, and the
// unique_ptr to it cannot be destroyed without the full definition.
Session::VisitGameStarting::~VisitGameStarting() = default;

const std::array<std::string, Session::VisitGameStarting::kStepCount>&
Session::VisitGameStarting::StepLabels() {
    // (step + 1) / 15 as a percentage cut to an integer, made once.
    static const std::array<std::string, kStepCount> labels = [] {
        std::array<std::string, kStepCount> made;
        // Multiplying before dividing keeps the integer arithmetic useful: step 0 gives 100 / 15 =
        // 6, step 7 gives 800 / 15 = 53 and step 14 gives 100. Dividing first would give 0 for all
        // but the last step.
        for (int32_t i = 0; i < kStepCount; ++i)
            made[static_cast<size_t>(i)] = std::to_string((i + 1) * 100 / kStepCount) + "%";
        return made;
    }();
    // The same array is returned on every call, which lets ShowProgress recognise a label by its
    // address.
    return labels;
}

void Session::VisitGameStarting::HandleKXGUIEvent(KXGUIEvent& /*evt*/, Session& /*session*/) {}

void Session::VisitGameStarting::OnEnter(Session& session) {
    // Kept because the reply handler receives only the context and still has to advance the
    // session's pipeline.
    session_ = &session;
    // Friend mode and the regeneration flag are set before step 0 loads the content, so that the
    // state tables are made for the friend town.
    InFriendsGame(true);
    EntityManager::MustRegenerateStates = true;
    // These three clear what an earlier visit may have left: a request already sent would never be
    // sent again, a raised blockUpdates would stop every step, and an old reply would be built as
    // this visit's town.
    attempLoadWendTown = true;
    blockUpdates = false;
    FRIEND_SAVE_GAME = nullptr;
    // Lowered for the whole load; the normal finish and the failure dialog's OK each raise it just
    // before they change state.
    session.canChangeState = false;
    if (session.properties) KXUIBuilder::SetHudActive(session.properties->playingHud.get(), false);

    std::shared_ptr<KXGUIScreen> screen =
        GameStarting::CreateLoadingScreen(session, true, VISIT_STARTING_PROGRESS, true);
    loadingSpinner = screen ? screen->FindChild("loading_spinner") : nullptr;
    if (session.properties) session.properties->playDelayCounter = 0;
    // Progress inside single steps also starts over. A loadTimeDependentsState left at 4 by an
    // earlier visit, for example, would make that step advance at once without loading the
    // simulation or the expansions.
    precacheGUIState = 0;
    loadTimeDependentsState = 0;
    performedMigration = 0;
    // With no label remembered, the first ShowProgress writes its text even if the new screen
    // happens to lie at the old one's address.
    shownLabel_ = nullptr;
    shownScreen_ = nullptr;

    // clang-format off
    processes = {
        [this](Session& s) { AssembleGameState(s); },
        [this](Session& s) { RetrieveGameSave(s); },
        [this](Session& s) { LoadEntityBlueprints(s); },
        [this](Session& s) { CreateGame(s); },
        [this](Session& s) { LoadAssets(s); },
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
    };
    // clang-format on

    if (screen)
        if (auto indicator = std::dynamic_pointer_cast<KXGUIActivityIndicator>(
                screen->FindChildSessionActionId("ActivityIndicator", true))) {
            indicator->SetCenter(platform::Vector3(4.0f, -2.7f, 3.2f));
            indicator->StartActivityIndicator();
        }
    // The flag passed is true only when the preference is stored and equals 1; a preference that
    // was never stored counts as false.
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
        sounds->SwitchEffects(session.TheSoundEffectManager,
                              platform::Preferences::HasKey(kSoundEnabled) &&
                                  platform::Preferences::GetInt(kSoundEnabled) == 1,
                              true);

    // AdvanceState turns -1 into 0, the first index of the table. currentAdvance must be set here,
    // since the last advance of an earlier visit leaves it at 0.
    currentState = STATE_FIRST;
    currentAdvance = 1;
    AdvanceState(session);
}

void Session::VisitGameStarting::OnUpdate(Session& session) {
    // Grants this frame one advance. A step that only waits leaves it unspent, and the retrieval's
    // reply can then use it between two frames.
    currentAdvance = 1;
    // STATE_ERROR (16) and STATE_LAST (15) both lie past the end of the 15 steps and labels, so
    // both must return before currentState is used as an index below.
    if (currentState == STATE_ERROR) return;
    if (currentState == STATE_LAST) {
        session.canChangeState = true;
        session.ChangeState("Playing");
        // Comes after the change to play because it may itself ask for the dialog state; in the
        // other order, play would be the last state asked for.
        FinishPrivateData(session);
        return;
    }
    // The screen stays the mailbox's: another state may take it, or let it go.
    const Value posted = session.CheckAsyncRequest(ProgressKey());
    const std::shared_ptr<KXGUIScreen> screen = posted.AsObject<KXGUIScreen>();
    // Posted back under the same key so that the next frame and OnLeave can find it; an empty
    // mailbox stays empty.
    if (!posted.IsNull()) session.AddAsyncResponse(ProgressKey(), posted, false);
    const platform::Engine* engine = platform::Engine::Current();
    // Without an engine the time is 0 and the spinner stands still. Otherwise the turn follows the
    // frame time: a frame of 0.02 s turns it by -5.
    const float frameTime = engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
    // The weak pointer does not keep the spinner alive, so once its screen is gone there is simply
    // nothing to turn.
    if (const std::shared_ptr<KXGUIElement> spinner = loadingSpinner.lock())
        if (platform::Transform* turned = spinner->tform())
            turned->Rotate(platform::Vector3(0.0f, 0.0f, -250.0f * frameTime));
    if (screen) ShowProgress(*screen);

    // Checked only after the drawing above, so the spinner and the meter are still updated behind
    // the failure dialog.
    if (blockUpdates) return;
    try {
        processes[static_cast<size_t>(currentState)](session);
    } catch (const std::exception& e) {
        MVUtils::ErrorLog(Value(Describe(e)));
        DisplayFailedToLoadDialog(session);
    }
}

void Session::VisitGameStarting::ShowProgress(KXGUIScreen& screen) {
    static const std::string meterKey = "loading";
    static const std::string labelKey = "progress";
    // Agrees with the label: at step 7 the meter gets 8 / 15, about 0.533, and the text reads
    // "53%".
    const float progress = static_cast<float>(currentState + 1) / static_cast<float>(kStepCount);
    if (auto meter = screen.dynamicMeters.find(meterKey); meter != screen.dynamicMeters.end())
        meter->second->Progress(progress);
    auto label = screen.dynamicLabels.find(labelKey);
    if (label == screen.dynamicLabels.end()) return;
    const std::string& text = StepLabels()[static_cast<size_t>(currentState)];
    // A step can last many frames, so the text is set only when the step or the screen has
    // changed. Both are compared by address, so a replaced screen gets its text even within the
    // same step.
    if (&text == shownLabel_ && &screen == shownScreen_) return;
    label->second->SetText(text);
    shownLabel_ = &text;
    shownScreen_ = &screen;
}

void Session::VisitGameStarting::AdvanceState(Session& /*session*/) {
    // Steps and callbacks both advance; the second advance of a frame adds nothing.
    std::lock_guard<std::mutex> lock(advanceLock_);
    currentState += currentAdvance;
    currentAdvance = 0;
}

// Called every frame while the reply is awaited, but sends one request: once that is out, the flag
// makes it return at once. It never advances by itself.
void Session::VisitGameStarting::RetrieveGameSave(Session& session) {
    if (!attempLoadWendTown) return;
    try {
        auto context = std::make_shared<CirrantContext>("RetrieveFriendGame");
        context->SetResponder(std::make_shared<VisitFriendCirrantDelegate>());
        // The callback holds a plain pointer to this state, which must therefore still exist when
        // the reply arrives.
        context->SetContextResponder(
            [this](const std::shared_ptr<CirrantContext>& reply) { GameRetrieved(reply); });
        // Both are set before the call: a reply delivered inside it would otherwise have its town
        // wiped here afterwards.
        FRIEND_SAVE_GAME = nullptr;
        attempLoadWendTown = false;
        KXJTCirrant::RetrieveUsersSession(context);
    } catch (const std::exception& e) {
        MVUtils::ErrorLog(Value("Exception caught while loading Cirrant Data: " + Describe(e)));
        // The step has not advanced, so the next frame sends the request again.
        attempLoadWendTown = true;
    }
}

void Session::VisitGameStarting::GameRetrieved(const std::shared_ptr<CirrantContext>& context) {
    if (context && Flag(*context, "success")) {
        // A value that is not a dictionary becomes null here, and CreateGame then treats it like a
        // failed retrieval.
        FRIEND_SAVE_GAME =
            std::dynamic_pointer_cast<CirrantDictionary>(context->objectWithKey("game_session"));
        if (FRIEND_SAVE_GAME && KXSettings::OfflineModeFriendParks()) {
            const std::string text = FRIEND_SAVE_GAME->ToJsonString();
            // The limit is 16 * 1024 * 1024 = 16777216 bytes; a text of exactly that size still
            // passes.
            if (text.size() > kMaxFriendTownBytes) {
                // Another player's save this large is no town: the retrieval failed.
                MVUtils::ErrorLog(
                    Value("Friend town refused: " + std::to_string(text.size()) + " bytes"));
                // CreateGame then turns to the cached town, which this branch has left untouched.
                FRIEND_SAVE_GAME = nullptr;
            } else {
                const std::optional<std::string> path = platform::FileSystem::JoinInside(
                    platform::Folders::PersistentDataPath(), kFriendTownFile);
                bool written = false;
                if (path) {
                    platform::FileSystem::CreateDirectory(*platform::FileSystem::JoinInside(
                        platform::Folders::PersistentDataPath(), kFriendTownFolder));
                    // A failed write leaves the old cache whole.
                    written = writeCacheAtomic ? writeCacheAtomic(*path, text)
                                               : platform::FileSystem::WriteFileAtomic(*path, text);
                }
                // Only logged, since the town in memory is enough for this visit. This also covers
                // a path that JoinInside did not give; the message then names the relative file.
                if (!written)
                    MVUtils::ErrorLog(Value(std::string("Friend town cache not written: ") +
                                            path.value_or(kFriendTownFile) + "\n"));
            }
        }
    }
    // Also on failure: step 3 then builds from the cache.
    if (session_) AdvanceState(*session_);
}

void Session::VisitGameStarting::DeferDialogs(Session& session) {
    Session* s = &session;
    // The callback only posts a flag to the mailbox, so a dialog that comes up during the load
    // does not change the state in the middle of a step.
    const auto showDialogs = [s] {
        s->AddAsyncResponse(GameStarting::kDialogsToShowKey, Value(true), false);
    };
    Game& game = *session.TheGame();
    if (game.questManager) game.questManager->SetOnShowDialogCallback(showDialogs);
    if (game.communityEventManager) game.communityEventManager->DialogNeededCallback = showDialogs;
    AdvanceState(session);
}

void Session::VisitGameStarting::DisplayFailedToLoadDialog(Session& session) {
    // A further failure while the dialog is up ends here, so dialogs do not pile up.
    if (blockUpdates) return;
    blockUpdates = true;
    Session* s = &session;
    KXUIBuilder::CreateErrorDialog(
        s, "Error", "Opps, We were unable to load Wendle Town\nAt this time.\nCome Back Later.",
        "!!PREFAB_OK",
        [s] {
            s->canChangeState = true;
            s->ChangeState("GameStarting");
        },
        0.85f, 0.45f);
}

void Session::VisitGameStarting::FinishPrivateData(Session& session) {
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    const std::shared_ptr<CirrantDictionary> priv = player ? player->PrivateData_Safe() : nullptr;
    // Without a signed-in player or private data nothing is recorded and no profile update is
    // sent.
    if (!priv) return;
    // Added only when absent, so rewards already stored are kept.
    if (!priv->objectWithKey(kFriendsRewardKey))
        priv->addValue(std::make_shared<CirrantDictionary>(), kFriendsRewardKey);
    const std::shared_ptr<Game>& game = session.TheGame();
    if (auto visits = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
            priv->objectWithKey(kVisitListKey))) {
        for (int32_t i = 0; i < visits->count(); ++i) {
            const auto id = std::dynamic_pointer_cast<CirrantValue>(visits->objectAtIndex(i));
            DialogService* dialogs = game ? game->services.dialogs.get() : nullptr;
            // An entry that is not a plain value, or a game without its dialog services, is passed
            // over without ending the loop.
            if (!id || !dialogs || !game->dialogPackageManager) continue;
            const auto sequence = static_cast<uint32_t>(CirrantValue::ToInt(id));
            const std::optional<DialogService::DialogList> batch =
                dialogs->PackageSequence(*game->dialogPackageManager, 1, sequence, nullptr, 0);
            if (batch) dialogs->AddDialogInputBatch(*game->dialogPackageManager, *batch, sequence);
            session.ChangeState("ShowingDialog");
        }
        // The list is emptied once it has been walked, so the next visit does not show the same
        // dialogs again.
        priv->setValue(std::make_shared<CirrantArray<CirrantObjectBase>>(), kVisitListKey);
    }
    auto completed = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
        priv->objectWithKey(kCompletedQuestsKey));
    if (!completed) completed = std::make_shared<CirrantArray<CirrantObjectBase>>();
    // Appended without a search for an earlier entry, so the array may hold the quest's id more
    // than once.
    completed->addObject(std::make_shared<CirrantValue>(VISIT_FRIEND_QUEST_ID));
    priv->setValue(completed, kCompletedQuestsKey);
    // Requested once, after the last of the changes above.
    Cirrant::UpdateUserProfile(player->CustomData(), nullptr);
}

// Runs after a finished load and after a failed one, so the game, the screen and the simulation
// may each be missing.
void Session::VisitGameStarting::OnLeave(Session& session) {
    session.WasInFriendsGame = true;
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game) game->CanSave = false;
    // The tables made in friend mode must not serve the next town that is loaded.
    EntityManager::MustRegenerateStates = true;
    contentLoader = nullptr;
    mUnloadAssetMonitor = nullptr;
    const auto loading = session.CheckAsyncRequest(ProgressKey()).AsObject<KXGUIScreen>();
    if (loading)
        if (auto indicator = std::dynamic_pointer_cast<KXGUIActivityIndicator>(
                loading->FindChildSessionActionId("ActivityIndicator", true)))
            indicator->StopActivityIndicator();
    // Only an address is held here, and it must not be compared once the screen is gone.
    shownScreen_ = nullptr;
    // A failed load that leaves no initialized game skips the camera, the music and the land
    // block.
    if (session.gameInitialized && game) {
        if (game->simulation) {
            game->simulation->ClearPendingTimebarsInSimulateds();
            game->simulation->ClearPendingNamebarsInSimulateds();
        }
        if (session.TheCamera) session.TheCamera->StartCamera();
        if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
            sounds->StartPlay(session.TheSoundEffectManager, session.musicManager.get(),
                              kInGameTrack);
        KXUIBuilder::ReleaseTopScreen();
        // The friend's land is never for sale to the visitor.
        if (game->simulation) game->simulation->WhitelistExpansion(kRestrictExpansionId);
    }
    GameStarting::ResetShowSplashScreen(GameStarting::SplashScreenState::None);
}

}  // namespace town
