// The loading pipeline on the start-up road, on fake time: its labels and progress, one step a
// frame, requests refused while it runs, the failure rule, the app-update table, the store's
// purchase wait and the tutorial lock it leaves the town in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValueTree.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/LogDumpService.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "gamestate/Identity.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "guidance/RestrictInteraction.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "presentation/SoundService.h"
#include "services/analytics/KXAnalytics.h"
#include "services/analytics/LoadingFunnel.h"
#include "services/store/Config.h"
#include "services/store/PlayHavenController.h"
#include "services/store/RmtStore.h"
#include "services/store/UpsightContentListener.h"
#include "services/sync/KXSettings.h"
#include "services/sync/KXWebFileServer.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/GameStarting.h"
#include "support/HeldDecodes.h"
#include "support/LogCapture.h"
#include "support/RecordingSounds.h"
#include "support/RoadBackend.h"
#include "support/ScopedService.h"
#include "support/TestTown.h"
#include "world/grid/EnclosureManager.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

using Starting = Session::GameStarting;

// Keeps each dump's tag.
class TaggedLogDumps : public LogDumpService {
  public:
    explicit TaggedLogDumps(std::vector<std::string>& tags) : tags_(tags) {}
    void Send(std::string_view tag, const Exception*,
              const std::function<std::optional<std::string>()>&,
              const std::shared_ptr<CirrantDictionary>&) override {
        tags_.emplace_back(tag);
    }

  private:
    std::vector<std::string>& tags_;
};

// A road session, offline unless a case gives the peer's tables, driven frame by frame into
// and through the pipeline.
class GameStartingPipelineTest : public ::testing::Test {
  protected:
    void Start(const std::optional<RoadBackend::Tables>& backend = std::nullopt) {
        town_ = std::make_unique<TestTown>(0.1, 1577836800, 1, nullptr, std::vector<std::string>{},
                                           std::string(), true, backend);
    }

    Session& TheSession() { return town_->TheSession(); }
    static Starting& Pipeline() {
        return *dynamic_cast<Starting*>(Session::FindState("GameStarting")->state);
    }
    bool In(const char* name) { return TheSession().TheState() == Session::FindState(name)->state; }
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) town_->Frame();
        return done();
    }
    bool RunUntilState(const char* name) {
        return RunUntil([&] { return In(name); });
    }
    // Runs the held decodes as the frames need them, up to and through the frame that begins
    // the world-loading step's server save.
    bool RunIntoTheServerSave(HeldDecodes& held) {
        const bool reached = RunUntil([&] {
            held.RunAll();
            return In("GameStarting") &&
                   Pipeline().currentState == Starting::STATE_LOAD_ASSETS_TIME_DEPENDENTS &&
                   Pipeline().loadTimeDependentsState == 4;
        });
        if (reached) town_->Frame();
        return reached;
    }
    bool RunUntilStep(int step) {
        return RunUntil([&] { return In("GameStarting") && Pipeline().currentState == step; });
    }
    std::string Label() {
        Value posted = TheSession().CheckAsyncRequest("starting_progress");
        auto screen = posted.AsObject<KXGUIScreen>();
        if (!screen) return "";
        TheSession().AddAsyncResponse("starting_progress", posted, false);
        auto label = screen->dynamicLabels.find("progress");
        return label == screen->dynamicLabels.end() ? "" : label->second->Text();
    }
    static KXGUIConfirmationDialog* Dialog() {
        KXGUI* gui = KXGUI::GetInstance();
        return gui ? dynamic_cast<KXGUIConfirmationDialog*>(gui->PeekGUIScreen()) : nullptr;
    }
    // The label's text read as one line; "?" without the label.
    static std::string DialogText(const char* name) {
        KXGUIConfirmationDialog* dialog = Dialog();
        const bool found = dialog && std::dynamic_pointer_cast<KXGUILabel>(dialog->FindChild(name));
        return found ? dialog->ChildText(name) : "?";
    }
    // A tap on the top screen's button of that name, as its tap button takes it.
    static void Press(const char* name) {
        KXGUIScreen* top = KXGUI::GetInstance()->PeekGUIScreen();
        ASSERT_NE(top, nullptr);
        std::shared_ptr<KXGUIElement> child = top->FindChild(name);
        ASSERT_NE(child, nullptr) << name;
        auto tap = child->sceneObject()->GetComponent<TapButton>();
        ASSERT_NE(tap, nullptr) << name;
        Quen::ZNEvent tapEvent;
        tapEvent.type = Quen::ZNEvent::TAP;
        tap->TouchEventHandler(tapEvent);
    }
    static std::string UserTag() {
        const auto& cirrant = CirrantInternal::instance();
        return cirrant && cirrant->Player() ? cirrant->Player()->UserTag() : "";
    }
    // A patched copy of a shipped settings file with one value set.
    void PatchSetting(const std::string& file, const std::string& key, const std::string& value) {
        const std::string contents = town_->CacheRoot() + "/Contents";
        const std::string shipped = std::string(TOWN_SOURCE_DIR) + "/content/StreamingAssets/";
        std::optional<std::string> patchedText =
            platform::FileSystem::ReadAllText(contents + "/" + file);
        DictPtr settings =
            Json::Parse(patchedText ? *patchedText
                                    : *platform::FileSystem::ReadAllText(shipped + file))
                .AsDictionary();
        // A flat file holds the key itself; the others hold it in each store's section.
        if (settings->ContainsKey(key)) settings->Set(key, Value(value));
        for (auto it = settings->begin(); it != settings->end(); ++it)
            if (it.value().IsDictionary()) it.value().AsDictionary()->Set(key, Value(value));
        platform::FileSystem::CreateDirectory(contents);
        platform::FileSystem::WriteFileAtomic(contents + "/" + file, Json::Write(Value(settings)));
    }

    void TearDown() override {
        town_.reset();
        // The pool is the process's; its widgets went with the town's scene.
        KXGUIRewardWidget::widgetsPool.reset();
    }

    std::unique_ptr<TestTown> town_;
    // Play's start is asked of the sound service.
    RecordingSounds* recording_ = nullptr;
    ScopedService<SoundService> soundService_{[this] {
        auto recording = std::make_unique<RecordingSounds>(nullptr);
        recording_ = recording.get();
        return recording;
    }()};
};

TEST_F(GameStartingPipelineTest, TheProgressIsAStepsShareWithTheDownloadFillingStepZero) {
    // clang-format off
    const struct { int step; float download; float progress; } cases[] = {
        {0,  0.0f, 1.0f / 22}, {0, 0.5f, 1.5f / 22}, {0, 1.0f, 2.0f / 22},
        {10, 0.0f, 0.5f},      {10, 0.7f, 0.5f},     {21, 0.0f, 1.0f},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_NEAR(Starting::StepProgress(c.step, c.download), c.progress, 1e-6f);
    }
}

TEST_F(GameStartingPipelineTest, TheRoadLoadsTheTownAStepAFrameUnderItsLabelsAndPlays) {
    Start();
    ASSERT_TRUE(RunUntilState("GameStarting"));
    EXPECT_FALSE(TheSession().canChangeState);
    // A request from elsewhere while loading is refused.
    TheSession().ChangeState("Sync");
    std::vector<std::string> labels{Label()};
    std::vector<int> steps{Pipeline().currentState};
    bool deferred = false;
    while (In("GameStarting") && steps.size() < 2000) {
        town_->Frame();
        if (!In("GameStarting")) break;
        steps.push_back(Pipeline().currentState);
        if (labels.back() != Label()) labels.push_back(Label());
        // Once the game is made, the community events' dialogs wait for the play state.
        const std::shared_ptr<Game>& made = TheSession().TheGame();
        if (!deferred && Pipeline().currentState == Starting::STATE_LOAD_ASSETS && made &&
            made->communityEventManager) {
            ASSERT_TRUE(made->communityEventManager->DialogNeededCallback);
            TheSession().CheckAsyncRequest("dialogs_to_show");
            made->communityEventManager->DialogNeededCallback();
            EXPECT_EQ(TheSession().CheckAsyncRequest("dialogs_to_show"), Value(true));
            deferred = true;
        }
    }
    EXPECT_TRUE(deferred);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"4%",  "9%",  "13%", "18%", "22%", "27%", "31%", "36%",
                                        "40%", "45%", "50%", "54%", "59%", "63%", "68%", "72%",
                                        "77%", "81%", "86%", "90%", "95%", "100%"}));
    // Never more than one step a frame, every step run, and the final frame last.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i] - steps[i - 1], 1) << i;
    EXPECT_EQ(steps.back(), Starting::STATE_LAST);
    EXPECT_TRUE(In("Playing"));
    EXPECT_TRUE(TheSession().canChangeState);
    EXPECT_TRUE(TheSession().gameInitialized);
    const std::vector<std::string> entered = town_->TakeEnteredStates();
    EXPECT_EQ(std::count(entered.begin(), entered.end(), "Sync"), 0);
    const std::shared_ptr<Game>& game = TheSession().TheGame();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->simulation, nullptr);
    EXPECT_FALSE(game->simulation->GetSimulateds().empty());
    ASSERT_NE(game->store, nullptr);
    EXPECT_FALSE(game->store->rmtEnabled);
    // The demo has no "unrestrict_clicks" lock: the town is not tutorial-locked.
    EXPECT_FALSE(game->tutorialLocked);
    EXPECT_EQ(recording_->tracks, std::vector<std::string>{"InGame"});
    ASSERT_NE(KXGUIRewardWidget::widgetsPool, nullptr);
    EXPECT_EQ(KXGUIRewardWidget::widgetsPool->SizeOfPool(), 20);
}

// The terrain's image and the world atlas's are decoded off the main thread: their steps wait
// for the decodes over as many frames as they take, then go on in their order.
TEST_F(GameStartingPipelineTest, TheTerrainAndTheWorldWaitForTheirImagesOverFrames) {
    Start();
    ASSERT_TRUE(RunUntilStep(Starting::STATE_LOAD_ASSETS_TERRAIN));
    test::ScopedHeldDecodes held;
    // Images a test before loaded would need no decode.
    platform::Resources::Clear();
    const struct {
        int step;
        int nextStep;
    } waits[] = {
        {Starting::STATE_LOAD_ASSETS_TERRAIN, Starting::STATE_LOAD_ASSETS_SIMULATION},
        {Starting::STATE_LOAD_ASSETS_TIME_DEPENDENTS, Starting::STATE_LOAD_ASSETS_TIME_DEPENDENTS},
    };
    for (const auto& wait : waits) {
        SCOPED_TRACE(wait.step);
        ASSERT_TRUE(RunUntilStep(wait.step));
        for (int i = 0; i < 3; ++i) town_->Frame();
        EXPECT_EQ(Pipeline().currentState, wait.step);
        EXPECT_EQ(Pipeline().loadTimeDependentsState, 0);
        EXPECT_EQ(held->jobs.size(), 1u);
        held->RunAll();
        town_->Frame();
        EXPECT_EQ(Pipeline().currentState, wait.nextStep);
    }
    EXPECT_EQ(Pipeline().loadTimeDependentsState, 1);
    size_t laterJobs = 0;
    ASSERT_TRUE(RunUntil([&] {
        laterJobs += held->jobs.size();
        held->RunAll();
        return In("Playing");
    }));
    // Past the world's images only the server save's read waits on the worker.
    EXPECT_EQ(laterJobs, 1u);
    EXPECT_FALSE(TheSession().TheGame()->simulation->GetSimulateds().empty());
}

// Keeps the text of every game state sent to the server.
class SentGames : public KXWebFileServer {
  public:
    using KXWebFileServer::SaveGameData;
    void SaveGameData(const std::shared_ptr<CirrantDictionary>& gameData,
                      const std::shared_ptr<CirrantContext>&) override {
        sent.push_back(gameData ? CirrantJSON::Write(*gameData) : "<none>");
    }
    std::vector<std::string> sent;
};

// The server save of the world-loading step: the state is written on its frame and read into
// the backend's data off the main thread; the step sends that frame's state once the read is
// done and only then goes on.
TEST_F(GameStartingPipelineTest, TheServerSaveSendsItsFramesStateOnceReadOffTheMainThread) {
    Start();
    auto server = std::make_shared<SentGames>();
    // The session's own server stays alive: what it was handed to still names it.
    const std::shared_ptr<KXWebFileServer> own = std::exchange(TheSession().WebFileServer, server);
    test::ScopedHeldDecodes held;
    ASSERT_TRUE(RunIntoTheServerSave(*held));
    ASSERT_EQ(held->jobs.size(), 1u);
    Game& game = *TheSession().TheGame();
    const std::string expected =
        CirrantJSON::Write(*CirrantValueTree::FromDictionary(*game.gameState));
    // A change after the save's frame is not part of this save.
    game.gameState->Set("changed_after_the_save", Value(1));
    for (int i = 0; i < 3; ++i) town_->Frame();
    EXPECT_TRUE(server->sent.empty());
    EXPECT_EQ(Pipeline().currentState, Starting::STATE_LOAD_ASSETS_TIME_DEPENDENTS);
    held->RunAll();
    town_->Frame();
    EXPECT_EQ(server->sent, std::vector<std::string>{expected});
    EXPECT_EQ(Pipeline().currentState, Starting::STATE_LOAD_ASSETS_SEND_COMMANDS);
    // The pipeline lets its content go as it leaves.
    EXPECT_TRUE(RunUntilState("Playing"));
    TheSession().WebFileServer = own;
}

// Step 19's world update in slices, with the app paused part-way: the pause saves nothing while
// the town loads, the update ends at once as one update would end it, before the resume's
// treasure timers, and the town plays on to the same saved game as when the update took one
// frame.
TEST_F(GameStartingPipelineTest, APausePartWayThroughTheFirstUpdateLeavesTheWorldOfOneUpdate) {
    struct Run {
        std::string world;
        std::string saved;
    };
    const auto run = [this](bool sliced) {
        // Both runs reach the update at the same frame: the process's purchase wait is spent.
        Pipeline().elapsedPurchaseInfoTime = 16.0f;
        Start();
        Run result;
        EXPECT_TRUE(RunUntilStep(Starting::STATE_SETUP_SIMULATION));
        Game& game = *TheSession().TheGame();
        const std::optional<std::string> before = platform::FileSystem::ReadAllText(game.gameFile);
        int32_t reads = 0;
        if (sliced) {
            // The step's start takes no time, so its frame begins the update; then a
            // millisecond a reading against half a millisecond's slice: an object a call.
            game.loadStopwatch = [&reads] {
                const int32_t read = reads++;
                return read < 2 ? 0.0 : (read - 1) * 0.001;
            };
            game.loadSliceSeconds = 0.0005;
        }
        const int64_t utc = town_->Clock().UtcNowTicks();
        const double realtime = town_->Clock().RealtimeSinceStartup();
        town_->Frame();
        EXPECT_EQ(Pipeline().firstUpdatePending, sliced);
        // The pause comes at the clock of the update's frame in both runs.
        town_->Clock().SetUtcTicks(utc);
        town_->Clock().SetRealtime(realtime);
        town_->Pause();
        EXPECT_FALSE(Pipeline().firstUpdatePending);
        EXPECT_EQ(platform::FileSystem::ReadAllText(game.gameFile), before);
        game.loadStopwatch = nullptr;
        Simulation& world = *game.simulation;
        result.world = "time " + std::to_string(world.Time()) + "\n";
        for (const std::shared_ptr<Simulated>& object : world.GetSimulateds())
            result.world += object->Id().Describe() + " " +
                            (object->Action() ? object->Action()->ToString() : "none") + "\n";
        result.world += Json::Write(Value(game.gameState));
        // What a save as play begins writes: the state, and the records kept beside it.
        EXPECT_TRUE(RunUntilState("Playing"));
        Game& played = *TheSession().TheGame();
        EXPECT_EQ(&played, &game);
        result.saved = played.SaveLocally(0, true, true, false).value_or("<none>");
        for (const DictPtr& record : PersistedActionBuffer::LoadActionList(*played.player))
            result.saved += "\n" + Json::Write(Value(record));
        town_.reset();
        KXGUIRewardWidget::widgetsPool.reset();
        return result;
    };
    // The treasure spawners' generator is the process's: the second run draws its next time.
    const auto drawn = [](std::string text) {
        const std::string key = "\"time_to_spawn\":";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
            size_t end = at + key.size();
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            text.replace(at, end - at, "drawn");
            at += 5;
        }
        return text;
    };
    const Run whole = run(false);
    const Run sliced = run(true);
    EXPECT_EQ(drawn(sliced.world), drawn(whole.world));
    EXPECT_EQ(drawn(sliced.saved), drawn(whole.saved));
}

TEST_F(GameStartingPipelineTest, ASecondAdvanceInOneFrameMovesNothing) {
    Start();
    ASSERT_TRUE(RunUntilStep(Starting::STATE_AWAIT_PRODUCT_INFO));
    // The step advanced this frame; a callback's advance in the same frame adds nothing, nor a
    // loading-funnel step.
    const LoadingFunnel& funnel = TheSession().Analytics->Funnel();
    const size_t steps = funnel.Steps().size();
    EXPECT_EQ(funnel.Steps().back().stepName,
              "LoadingScreen_" + std::to_string(Starting::STATE_AWAIT_PRODUCT_INFO));
    Pipeline().AdvanceState(TheSession());
    EXPECT_EQ(Pipeline().currentState, Starting::STATE_AWAIT_PRODUCT_INFO);
    EXPECT_EQ(funnel.Steps().size(), steps);
    town_->Frame();
    EXPECT_EQ(Pipeline().currentState, Starting::STATE_FETCH_PURCHASE_INFO);
    EXPECT_EQ(funnel.Steps().back().stepName,
              "LoadingScreen_" + std::to_string(Starting::STATE_FETCH_PURCHASE_INFO));
}

TEST_F(GameStartingPipelineTest, TheFirstFailureDropsTheActionsAndTheContentAndSignsInAgain) {
    Start();
    ASSERT_TRUE(RunUntilStep(Starting::STATE_FETCH_PRODUCT_INFO - 1));
    const std::shared_ptr<Player> player = TheSession().ThePlayer();
    ASSERT_NE(player, nullptr);
    const std::string actions = *player->CacheFile(PersistedActionBuffer::ACTION_LIST_FILE);
    const std::string contents = town_->CacheRoot() + "/Contents";
    platform::FileSystem::CreateDirectory(contents);
    platform::FileSystem::WriteFileAtomic(contents + "/patched.csv", "a,b\n");
    Pipeline().processes[Starting::STATE_FETCH_PRODUCT_INFO] = [](Session&) {
        throw InvalidOperationException("the store would not open");
    };
    // The action file as the game's buffer keeps it.
    ASSERT_NE(TheSession().TheGame(), nullptr);
    platform::FileSystem::WriteFileAtomic(actions, "[]");
    LogCapture log;

    ASSERT_TRUE(RunUntilState("Authorizing"));

    EXPECT_TRUE(TheSession().haveReloaded);
    // Left before the game was initialised: play's sounds never started.
    EXPECT_TRUE(recording_->tracks.empty());
    EXPECT_FALSE(platform::FileSystem::FileExists(actions));
    EXPECT_FALSE(platform::FileSystem::FileExists(contents + "/patched.csv"));
    bool logged = false;
    for (const auto& line : log.Lines())
        logged |= line.text.rfind("GAME MUST RELOAD: the store would not open at: ", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(GameStartingPipelineTest, ASecondFailureShowsItsCodeAndStops) {
    const struct {
        const char* name;
        int step;
        std::optional<int> code;  // the exception's own "error_code"
        int shown;
    } cases[] = {
        {"step 5", Starting::STATE_FETCH_PRODUCT_INFO, std::nullopt, 205},
        {"an unreadable resource record", Starting::STATE_LOAD_ASSETS_TERRAIN, 303, 303},
        {"no usable game", Starting::STATE_LOAD_ASSETS_TERRAIN, 302, 302},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> dumps;
        ScopedService<LogDumpService> service(std::make_unique<TaggedLogDumps>(dumps));
        Start();
        TheSession().haveReloaded = true;
        ASSERT_TRUE(RunUntilStep(c.step - 1));
        const std::optional<int> code = c.code;
        Pipeline().processes[static_cast<size_t>(c.step)] = [code](Session&) {
            InvalidOperationException failure("broken");
            if (code) failure.Data()->Set("error_code", Value(static_cast<int32_t>(*code)));
            throw failure;
        };
        LogCapture log;
        for (int i = 0; i < 5; ++i) town_->Frame();

        EXPECT_EQ(Pipeline().currentState, Starting::STATE_ERROR);
        EXPECT_TRUE(In("GameStarting"));
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(DialogText("title_label"), Language::Get("!!ERROR_CORRUPTED_GAMESTATE_TITLE"));
        const std::string message =
            c.shown == 302 ? Language::Get("!!ERROR_302_MESSAGE") + " " + UserTag() + "!"
                           : Language::Get("!!ERROR_CORRUPTED_GAMESTATE_MESSAGE") + "\n" +
                                 UserTag() + "-" + std::to_string(c.shown);
        EXPECT_EQ(DialogText("message_label"), message);
        EXPECT_EQ(dumps, std::vector<std::string>{"loading_error_" + std::to_string(c.shown)});
        bool critical = false;
        for (const auto& line : log.Lines())
            critical |= line.text.rfind("GAME MUST RELOAD CRITICAL: broken at: ", 0) == 0;
        EXPECT_TRUE(critical);
        // OK only lets the dialog go: the state stays stopped.
        Press("okay_button");
        town_->Frame();
        EXPECT_EQ(Pipeline().currentState, Starting::STATE_ERROR);
        town_.reset();
    }
}

TEST_F(GameStartingPipelineTest, TheStoreVersionForcesOrSuggestsAnUpdateOnce) {
    const struct {
        const char* name;
        const char* local;
        const char* store;
        bool prompted;       // the store version was offered before
        const char* button;  // pressed on the dialog; null: none shown
        bool forced;
    } cases[] = {
        {"a newer minor: forced for good", "1.2.3", "1.3.0", false, "okay_button", true},
        {"a newer build: suggested, OK", "1.2.3", "1.2.4", false, "okay_button", false},
        {"a newer build: suggested, Cancel", "1.2.3", "1.2.4", false, "cancel_button", false},
        {"a newer build offered before", "1.2.3", "1.2.4", true, nullptr, false},
        {"the same build", "1.2.3", "1.2.3", false, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KXSettings::State settings = KXSettings::SaveState();
        Start();
        PatchSetting("android_version.json", "googleplay_bundle_short_version", c.local);
        PatchSetting("global_settings.json", "current_bundle_version", c.store);
        KXSettings::Init();
        if (c.prompted) KXSettings::SaveLastPromptedAppstoreVersion();
        ASSERT_TRUE(RunUntilStep(Starting::STATE_ASSEMBLE_GAME_STATE));
        town_->Frame();

        if (c.button) {
            ASSERT_NE(Dialog(), nullptr);
            EXPECT_EQ(DialogText("title_label"), Language::Get("!!NEW_APP_AVAILABLE_TITLE"));
            EXPECT_EQ(DialogText("message_label"),
                      Language::Get(c.forced ? "!!NEW_APP_FORCE_UPGRADE_MESSAGE"
                                             : "!!NEW_APP_SUGGEST_UPGRADE_MESSAGE"));
            EXPECT_EQ(Pipeline().currentState, Starting::STATE_ASSEMBLE_GAME_STATE);
            Press(c.button);
        }
        RunUntil([&] { return Pipeline().currentState > Starting::STATE_ASSEMBLE_GAME_STATE; });
        if (c.forced) {
            EXPECT_EQ(Pipeline().currentState, Starting::STATE_ASSEMBLE_GAME_STATE);
            EXPECT_NE(Dialog(), nullptr);
        } else {
            EXPECT_GT(Pipeline().currentState, Starting::STATE_ASSEMBLE_GAME_STATE);
        }
        if (c.button && !c.forced) {
            EXPECT_EQ(KXSettings::LastPromptedAppstoreVersion(),
                      KXSettings::CURRENT_APPSTORE_BUNDLE_VERSION());
        }
        town_.reset();
        Starting::didOpenUpdateDialog = false;
        KXSettings::RestoreState(settings);
    }
}

TEST_F(GameStartingPipelineTest, ThePurchaseWaitHasFifteenSecondsForTheProcessAndNoneOffline) {
    // Offline (the network found unreachable): the wait ends in the frame it starts.
    Start();
    ASSERT_TRUE(RunUntilStep(Starting::STATE_AWAIT_PURCHASE_INFO));
    CirrantInternal::S_CheckUpdateTimer = 0;
    CirrantInternal::SetReachabilitySource([] { return false; });
    town_->Frame();
    EXPECT_EQ(Pipeline().currentState, Starting::STATE_START_STORE);
    CirrantInternal::S_CheckUpdateTimer = 0;
    CirrantInternal::SetReachabilitySource([] { return true; });
    town_.reset();

    // Online, with the history never asked for: 15 s of frames in all, so a second visit in
    // the same process waits no more.
    Pipeline().elapsedPurchaseInfoTime = 0.0f;
    const RoadBackend::Tables tables{
        {{"road-tag", "pw-road", "u-road-7", "tok-road-7", RoadBackend::kDeviceID}}, {}, nullptr};
    for (const double expected : {15.0, 0.0}) {
        SCOPED_TRACE(expected);
        Start(tables);
        ASSERT_TRUE(RunUntilStep(Starting::STATE_FETCH_PURCHASE_INFO));
        Pipeline().processes[Starting::STATE_FETCH_PURCHASE_INFO] = [](Session& session) {
            Pipeline().AdvanceState(session);
        };
        ASSERT_TRUE(RunUntilStep(Starting::STATE_AWAIT_PURCHASE_INFO));
        const double began = town_->Time();
        ASSERT_TRUE(RunUntil(
            [&] { return Pipeline().currentState != Starting::STATE_AWAIT_PURCHASE_INFO; }, 400));
        // The frame that passes the budget ends the wait.
        EXPECT_NEAR(town_->Time() - began, expected + 0.1, 0.15);
        EXPECT_GT(Pipeline().elapsedPurchaseInfoTime, 15.0f);
        town_.reset();
    }
}

TEST_F(GameStartingPipelineTest, WithClicksLockedTheTownStartsTutorialLocked) {
    const struct {
        const char* name;
        bool locked;
        const char* placement;  // the last one asked for
    } cases[] = {
        {"\"unrestrict_clicks\" locked", true, "loading_screen_end"},
        {"no lock on clicks", false, "loading_screen_end_existingplayer_no_ship"},
    };
    const std::optional<std::vector<std::string>> shipped = Config::FEATURE_DATA_PATH;
    const std::optional<std::vector<std::string>> shippedQuests = Config::QUESTS_PATH;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ASSERT_TRUE(RunUntilState("GameStarting"));
        // The content about to load holds the lock, or none.
        const std::string lock = town_->CacheRoot() + "/unrestrict_clicks.json";
        platform::FileSystem::WriteFileAtomic(
            lock, R"({"type": "unlock", "feature": "unrestrict_clicks"})");
        Config::FEATURE_DATA_PATH =
            c.locked ? std::vector<std::string>{lock} : std::vector<std::string>{};
        // The demo's first-run tutorial locks input by guidance of its own: left out here.
        if (Config::QUESTS_PATH)
            std::erase_if(*Config::QUESTS_PATH, [](const std::string& file) {
                return file.ends_with("tutorial_quests.json");
            });
        TheSession().playHavenController = std::make_shared<PlayHavenController>();
        UpsightContentListener::Instance().customScope.reset();
        ASSERT_TRUE(RunUntilState("Playing"));

        Game& game = *TheSession().TheGame();
        EXPECT_EQ(game.tutorialLocked, c.locked);
        EXPECT_EQ(RestrictInteraction::ContainsWhitelistElement(
                      RestrictInteraction::RESTRICT_ALL_UI_ELEMENT()),
                  c.locked);
        EXPECT_EQ(RestrictInteraction::ContainsWhitelistSimulated(
                      *game.simulation, RestrictInteraction::RESTRICT_SIM_ID),
                  c.locked);
        EXPECT_EQ(UpsightContentListener::Instance().customScope, c.placement);
        if (c.locked) game.services.guidance->LiftTutorialLock();
        town_.reset();
    }
    Config::FEATURE_DATA_PATH = shipped;
    Config::QUESTS_PATH = shippedQuests;
}

// The world the road builds is lent the session's sound player, analytics and scratch screen,
// the game's resource calculators and features, and the content's enclosure manager, which places
// the scaffolding and fence of a building the world puts under construction.
TEST_F(GameStartingPipelineTest, TheWorldPlacesTheScaffoldingAndFenceOfABuildingGoingUp) {
    Start();
    ASSERT_TRUE(RunUntilState("Playing"));
    Session& session = TheSession();
    Game& game = *session.TheGame();
    Simulation& world = *game.simulation;
    // The test session makes no sound player or scratch screen of its own; the world takes
    // what the session has.
    EXPECT_EQ(world.soundEffectManager, session.TheSoundEffectManager);
    EXPECT_EQ(world.analytics, session.Analytics.get());
    EXPECT_NE(world.analytics, nullptr);
    EXPECT_EQ(world.scratchScreen, session.simulationScratchScreen.get());
    ASSERT_NE(game.enclosureManager, nullptr);
    EXPECT_EQ(world.enclosureManager, game.enclosureManager.get());
    // The game's resource calculators and features are the world's too.
    ASSERT_NE(game.resourceCalculatorManager, nullptr);
    ASSERT_NE(game.featureManager, nullptr);
    EXPECT_EQ(world.resourceCalculatorManager, game.resourceCalculatorManager.get());
    EXPECT_EQ(world.featureManager, game.featureManager.get());

    // The demo's start building, as its construction state sets it up.
    Simulated* building = world.FindSimulated(Identity("1a2b3c4d-0000-4000-8000-000000000010"));
    ASSERT_NE(building, nullptr);
    building->AddScaffolding(world);
    building->AddFence(world);
    EXPECT_NE(building->TheScaffolding(), nullptr);
    EXPECT_NE(building->TheFence(), nullptr);
    EXPECT_EQ(game.enclosureManager->allScaffolds.size(), 1u);
    EXPECT_EQ(game.enclosureManager->allFences.size(), 1u);
    town_.reset();
}

}  // namespace
}  // namespace town::test
