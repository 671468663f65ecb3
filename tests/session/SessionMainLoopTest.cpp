// The session's per-frame update: what ends a frame early, the save and shake chores, the save
// failure and offline notices, the frame rate, one-shot actions, the patch check's listeners,
// a restart asked for while a loading state refuses changes, and the error path.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/services/CirrantEvent.h"
#include "foundation/Exception.h"
#include "foundation/LogDumpService.h"
#include "gamestate/GameFixture.h"
#include "gui/screens/KXUIBuilder.h"
#include "guidance/SessionActionManager.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/input/InputSource.h"
#include "platform/services/Clock.h"
#include "presentation/KXCamera.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/CheckPatching.h"
#include "session/states/GameStarting.h"
#include "support/BackendDelegateGuard.h"
#include "support/FakeClock.h"
#include "support/ScopedService.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

using Journal = std::vector<std::string>;

// A state that journals its entries and updates; its update may fail, or lower the session's
// refusal of changes after a number of updates, as a loading state does when it finishes.
class JournalState : public Session::State {
  public:
    JournalState(const char* textForm, Journal& journal) : State(textForm), journal_(journal) {}
    void OnEnter(Session&) override { journal_.push_back(std::string("enter ") + ToString()); }
    void OnUpdate(Session& session) override {
        journal_.push_back(std::string("update ") + ToString());
        if (failWith) failWith();
        if (updatesToFinish > 0 && --updatesToFinish == 0) session.canChangeState = true;
    }

    std::function<void()> failWith;
    int updatesToFinish = 0;

  private:
    Journal& journal_;
};

// The two start-up states' patch listeners, journalled with whether the patcher is still
// there when each hears the event.
class JournalCheckPatching : public Session::CheckPatching {
  public:
    JournalCheckPatching(Session*& session, Journal& journal)
        : session_(session), journal_(journal) {}
    void PatchingEventListener(const std::string& patchingEvent) override {
        journal_.push_back("CheckPatching hears " + patchingEvent +
                           (session_->IsPatchingInProgress() ? " with" : " without") + " patcher");
    }

  private:
    Session*& session_;
    Journal& journal_;
};

class JournalGameStarting : public Session::GameStarting {
  public:
    explicit JournalGameStarting(Journal& journal) : journal_(journal) {}
    void PatchingEventListener(const std::string& patchingEvent, Session& session) override {
        journal_.push_back("GameStarting hears " + patchingEvent +
                           (session.TheGame() ? " in a game" : " without a game"));
    }

  private:
    Journal& journal_;
};

// The camera's updates, journalled, with the frame lengths it is given.
class JournalCamera : public KXCamera::StateBehavior {
  public:
    explicit JournalCamera(Journal& journal) : journal_(journal) {}
    void OnUpdate(float dT, Session*, KXCamera&) override {
        journal_.push_back("camera");
        lengths.push_back(dT);
    }
    std::vector<float> lengths;

  private:
    Journal& journal_;
};

// Keeps each dump's tag and its exception's message.
class JournalLogDumps : public LogDumpService {
  public:
    explicit JournalLogDumps(Journal& journal) : journal_(journal) {}
    void Send(std::string_view tag, const Exception* ex,
              const std::function<std::optional<std::string>()>&,
              const std::shared_ptr<CirrantDictionary>&) override {
        journal_.push_back("dump " + std::string(tag) + (ex ? ": " + ex->Message() : ""));
    }

  private:
    Journal& journal_;
};

// The device's acceleration, handed to the input stage of the next frame.
class Accelerometer : public platform::InputSource {
  public:
    void Poll(double, std::vector<platform::InputEvent>& out) override {
        out.insert(out.end(), pending.begin(), pending.end());
        pending.clear();
    }
    void Read(platform::Vector3 g) {
        platform::InputEvent reading;
        reading.kind = platform::InputEvent::Kind::Acceleration;
        reading.acceleration = g;
        pending.push_back(reading);
    }
    std::vector<platform::InputEvent> pending;
};

class SessionMainLoopTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::Clock::SetSource(clock_);
        for (const char* name : {"Sunset", "Sync", "Playing", "ErrorDialog", "GameStarting"}) {
            Session::RegisteredState* row = Session::FindState(name);
            saved_.emplace(row, row->state);
            journalling_[name] = std::make_unique<JournalState>(row->state->ToString(), journal_);
            row->state = journalling_[name].get();
        }
        Session::logDumpShake = 0;
        // Online unless a test takes the library offline; nothing cached from another test.
        CirrantInternal::SetReachabilitySource([] { return true; });
        CirrantInternal::S_CheckUpdateTimer = -1;
        session_ = std::make_unique<Session>();
        GiveCamera();
        journal_.clear();
    }
    void TearDown() override {
        session_.reset();
        for (auto& [row, state] : saved_) row->state = state;
        Session::logDumpShake = 0;
        CirrantInternal::SetReachabilitySource(nullptr);
        platform::Clock::SetSource(nullptr);
        GameFixture::TearDown();
    }

    // A camera whose updates go to the journal.
    void GiveCamera() {
        session_->TheCamera = std::make_shared<KXCamera>();
        session_->TheCamera->state = camera_;
    }
    // A game that has finished starting, online.
    Game& GiveRunningGame() {
        session_->SetTheGame(MakeGame(State()));
        session_->gameInitialized = true;
        return *session_->TheGame();
    }
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        for (const Session::StateChangeRequest& request : session_->QueuedStateChanges())
            names.push_back(request.state);
        return names;
    }
    // The frame as the driver runs it.
    void Frame() {
        session_->ProcessStateChanges();
        session_->OnUpdate();
    }
    // Takes the error dialog's values: its scale, or 0 when none was posted; its action is
    // kept in pressOk.
    float TakeErrorDialog() {
        for (const char* key : {"error_message_title", "error_message", "error_message_ok_label"})
            session_->CheckAsyncRequest(key);
        const Value action = session_->CheckAsyncRequest("error_message_ok_action");
        if (auto callback = action.AsObject<std::function<void()>>()) pressOk = *callback;
        const Value scale = session_->CheckAsyncRequest("error_message_scale");
        return scale.IsNull() ? 0.0f : scale.AsFloat();
    }

    BackendDelegateGuard library_;
    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    Journal journal_;
    std::shared_ptr<JournalCamera> camera_ = std::make_shared<JournalCamera>(journal_);
    std::map<std::string, std::unique_ptr<JournalState>> journalling_;
    std::map<Session::RegisteredState*, Session::State*> saved_;
    ScopedService<LogDumpService> dumps_{std::make_unique<JournalLogDumps>(journal_)};
    std::unique_ptr<Session> session_;
    std::function<void()> pressOk;
};

TEST_F(SessionMainLoopTest, ARestartOrAPendingReloadRequestsSyncAndEndsTheFrame) {
    const struct {
        const char* name;
        bool reinitialize;
        bool pendingReload;
        std::vector<std::string> queued;
        Journal journal;
        float cameraTime;
    } cases[] = {
        {"nothing due", false, false, {}, {"update Session+Sunset", "camera", "web reply"}, 2.5f},
        {"restart", true, false, {"Sync"}, {}, 0.0f},
        {"pending reload", false, true, {"Sync"}, {}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session_ = std::make_unique<Session>();
        GiveCamera();
        session_->SetTheGame(MakeGame(State()));
        Game& game = *session_->TheGame();
        game.SetPendingReload(c.pendingReload);
        session_->reinitializeSession(c.reinitialize);
        session_->callbackQueue->QueueCallback(
            [this](const DictPtr&, const Value&) { journal_.push_back("web reply"); }, nullptr,
            Value());
        clock_->SetRealtime(2.5);
        journal_.clear();
        session_->OnUpdate();
        EXPECT_EQ(Queued(), c.queued);
        EXPECT_EQ(journal_, c.journal);
        EXPECT_FALSE(game.PendingReload());
        // The camera's clock moves on only in a frame that reached it.
        EXPECT_EQ(session_->lastUpdateTime, c.cameraTime);
    }
}

TEST_F(SessionMainLoopTest, TheCameraIsGivenTheRealTimeSinceTheLastFrameThatReachedIt) {
    const struct {
        double realtime;
        bool reinitialize;
    } frames[] = {
        {2.5, false},
        {2.75, true},
        {3.0, false},
        {3.25, false},
    };
    for (const auto& f : frames) {
        clock_->SetRealtime(f.realtime);
        session_->reinitializeSession(f.reinitialize);
        session_->OnUpdate();
    }
    // The first frame's length is the whole time since start-up.
    EXPECT_EQ(camera_->lengths, (std::vector<float>{2.5f, 0.5f, 0.25f}));
}

TEST_F(SessionMainLoopTest, TheFrameAfterAChangeWithANewContextReleasesTheContextsLeft) {
    session_->simulationContext = KXUIBuilder::PushNewScreenContext();
    session_->currentGuiContext = KXUIBuilder::PushNewScreenContext();
    const std::shared_ptr<KXUIBuilder::ScreenContext> first = session_->currentGuiContext;
    session_->ChangeState("Playing", false);
    Frame();
    EXPECT_EQ(session_->currentGuiContext, first);
    EXPECT_EQ(first->next, session_->simulationContext);

    session_->ChangeState("Sync", true);
    session_->ChangeState("Playing", true);
    session_->ProcessStateChanges();
    // Two contexts pushed: the frame links the newest directly above the simulation's.
    EXPECT_NE(session_->currentGuiContext->next, session_->simulationContext);
    session_->OnUpdate();
    EXPECT_NE(session_->currentGuiContext, first);
    EXPECT_EQ(session_->currentGuiContext->next, session_->simulationContext);
}

TEST_F(SessionMainLoopTest, TheRestartLogsItsRequestAndTheFlagAndTheFlagStaysForSync) {
    session_->reinitializeSession(true);
    session_->OnUpdate();
    const std::string console = LogCapture::ConsoleLog();
    const size_t request = console.find("Reinitializing session and entering sync state");
    ASSERT_NE(request, std::string::npos);
    EXPECT_NE(console.find("Reinitializing session True", request), std::string::npos);
    EXPECT_TRUE(session_->reinitializeSession());
    // Every frame asks again until the Sync state lowers the flag.
    session_->OnUpdate();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Sync", "Sync"}));
}

TEST_F(SessionMainLoopTest, TheRequestedServerSaveWaitsForAGame) {
    session_->saveGame = true;
    session_->OnUpdate();
    EXPECT_TRUE(session_->saveGame);
    EXPECT_EQ(LogCapture::ConsoleLog().find("Saving game onUpdate"), std::string::npos);

    session_->SetTheGame(MakeGame(State()));
    session_->OnUpdate();
    EXPECT_FALSE(session_->saveGame);
    EXPECT_NE(LogCapture::ConsoleLog().find("Saving game onUpdate"), std::string::npos);
}

TEST_F(SessionMainLoopTest, AShakeSendsALogDumpAtMostOnceIn31Seconds) {
    platform::EngineHost host(std::make_shared<platform::FixedStepClock>(0.1));
    auto accelerometer = std::make_shared<Accelerometer>();
    host.SetInputSource(accelerometer);
    const struct {
        const char* name;
        int64_t unixSeconds;
        platform::Vector3 g;
        bool setting;
        bool dump;
    } frames[] = {
        {"a shake", 1'000'000, {0.0f, 2.5f, 0.0f}, true, true},
        {"a shake 20 s later", 1'000'020, {2.1f, 0.0f, 0.0f}, true, false},
        {"30 s after the dump", 1'000'030, {0.0f, 0.0f, -3.0f}, true, false},
        {"31 s after the dump", 1'000'031, {0.0f, 0.0f, -3.0f}, true, true},
        {"2 g is no shake", 1'000'100, {0.0f, 0.0f, 2.0f}, true, false},
        {"the setting off", 1'000'200, {0.0f, 3.0f, 0.0f}, false, false},
        {"the setting on again", 1'000'201, {0.0f, 3.0f, 0.0f}, true, true},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        KXSettings::State settings = KXSettings::SaveState();
        settings.enableShakeLogDump = f.setting;
        KXSettings::RestoreState(settings);
        clock_->SetUnixSeconds(f.unixSeconds);
        accelerometer->Read(f.g);
        host.engine().RunFrame();
        journal_.clear();
        session_->OnUpdate();
        const Journal dumped = {"dump shake", "update Session+Sunset", "camera"};
        const Journal calm = {"update Session+Sunset", "camera"};
        EXPECT_EQ(journal_, f.dump ? dumped : calm);
    }
    EXPECT_NE(LogCapture::ConsoleLog().find("Shake detected.  Dumping Log.."), std::string::npos);
}

TEST_F(SessionMainLoopTest, TheOfflineNoticeShowsOnceUntilPressedAndOnlineAgain) {
    CirrantInternal& core = *CirrantInternal::instance();
    GiveRunningGame();
    const struct {
        const char* name;
        bool offline;
        bool press;
        bool notice;
        bool showing;
    } frames[] = {
        {"online", false, false, false, false},
        {"gone offline", true, false, true, true},
        {"still offline", true, false, false, true},
        {"pressed while offline", true, true, false, false},
        {"online again", false, false, false, false},
        {"offline again", true, false, true, true},
        {"online again, not pressed", false, false, false, true},
        {"offline, the notice still up", true, false, false, true},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        if (f.press) {
            ASSERT_TRUE(pressOk);
            pressOk();
            EXPECT_EQ(Queued(), std::vector<std::string>{"Playing"});
        }
        if (f.offline)
            core.TriggerOfflineMode(true);
        else
            core.ClearOfflineMode();
        Frame();
        EXPECT_EQ(Queued(),
                  f.notice ? std::vector<std::string>{"ErrorDialog"} : std::vector<std::string>{});
        EXPECT_EQ(TakeErrorDialog(), f.notice ? 0.75f : 0.0f);
        EXPECT_EQ(session_->isShowingOfflineDialog, f.showing);
        EXPECT_EQ(session_->lastOnlineState, !f.offline);
    }
}

TEST_F(SessionMainLoopTest, AFailedSaveShowsItsNoticeOnceTheGameRunsAndItsButtonReloads) {
    Game& game = GiveRunningGame();
    session_->gameInitialized = false;
    game.needsReloadErrorDialog = true;
    session_->OnUpdate();
    EXPECT_TRUE(game.needsReloadErrorDialog);
    EXPECT_EQ(Queued(), std::vector<std::string>{});

    session_->gameInitialized = true;
    session_->OnUpdate();
    EXPECT_FALSE(game.needsReloadErrorDialog);
    EXPECT_EQ(Queued(), std::vector<std::string>{"ErrorDialog"});
    EXPECT_EQ(TakeErrorDialog(), 0.6f);

    Frame();
    ASSERT_TRUE(pressOk);
    pressOk();
    journal_.clear();
    Frame();
    EXPECT_EQ(Queued(), std::vector<std::string>{"Sync"});
    EXPECT_EQ(journal_, Journal{});
}

TEST_F(SessionMainLoopTest, LiveEventsWaitForARunningGameThatAcceptsChanges) {
    const struct {
        const char* name;
        bool initialized;
        bool canChangeState;
        size_t left;
    } cases[] = {
        {"running", true, true, 0},
        {"still loading", false, true, 2},
        {"changes refused", true, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session_ = std::make_unique<Session>();
        GiveRunningGame();
        session_->gameInitialized = c.initialized;
        session_->canChangeState = c.canChangeState;
        for (int i = 0; i < 2; ++i)
            session_->AddCirrantEvent(
                std::make_shared<CirrantEvent>(std::make_shared<CirrantDictionary>()));
        session_->OnUpdate();
        EXPECT_EQ(session_->CirrantEventList().size(), c.left);
    }
}

TEST_F(SessionMainLoopTest, TheFrameRateReadsZeroUntilTheFirstWindowHasEnded) {
    const struct {
        const char* name;
        float timeScale;
        float deltaTime;
        std::vector<float> rates;
    } cases[] = {
        // Four frames make exactly half a second, which does not yet end the window.
        {"eighths of a second", 1.0f, 0.125f, {0, 0, 0, 0, 8, 8, 8, 8, 8, 8}},
        {"half speed", 0.5f, 0.25f, {0, 0, 2, 2, 2, 2}},
        {"a long frame", 1.0f, 0.75f, {1.0f / 0.75f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session::FramerateWatcher watcher;
        std::vector<float> rates;
        for (size_t i = 0; i < c.rates.size(); ++i) {
            watcher.OnUpdate(c.timeScale, c.deltaTime);
            rates.push_back(watcher.Framerate());
        }
        EXPECT_EQ(rates, c.rates);
    }
}

TEST_F(SessionMainLoopTest, TheSessionSamplesTheEnginesFrames) {
    session_->OnUpdate();
    EXPECT_EQ(session_->framerateWatcher.Framerate(), 0.0f);
    platform::EngineHost host(std::make_shared<platform::FixedStepClock>(0.25));
    for (int i = 0; i < 3; ++i) {
        host.engine().RunFrame();
        session_->OnUpdate();
    }
    EXPECT_EQ(session_->framerateWatcher.Framerate(), 4.0f);
}

TEST_F(SessionMainLoopTest, AnActionAddedWhileTheActionsRunRunsOnTheNextFrame) {
    session_->AddAction([this] {
        journal_.push_back("first");
        session_->AddAction([this] { journal_.push_back("added by first"); });
    });
    session_->AddAction(nullptr);
    session_->AddAction([this] { journal_.push_back("second"); });
    session_->OnUpdate();
    EXPECT_EQ(journal_, (Journal{"first", "second", "update Session+Sunset", "camera"}));
    journal_.clear();
    session_->OnUpdate();
    EXPECT_EQ(journal_, (Journal{"added by first", "update Session+Sunset", "camera"}));
    journal_.clear();
    session_->OnUpdate();
    EXPECT_EQ(journal_, (Journal{"update Session+Sunset", "camera"}));
}

TEST_F(SessionMainLoopTest, ARestartWhileALoadingStateRefusesChangesLetsItFinish) {
    JournalState& loading = *journalling_["GameStarting"];
    session_->ChangeState("GameStarting", true);
    Frame();
    session_->canChangeState = false;
    loading.updatesToFinish = 3;
    session_->reinitializeSession(true);
    journal_.clear();
    for (int frame = 0; frame < 5; ++frame) Frame();
    // Three updates finish the loading; the next frame's request is taken and ends that frame,
    // and the one after enters Sync, which the flag asks for again.
    EXPECT_EQ(journal_,
              (Journal{"update Session+GameStarting", "camera", "update Session+GameStarting",
                       "camera", "update Session+GameStarting", "camera", "enter Session+Sync"}));
    EXPECT_EQ(Queued(), std::vector<std::string>{"Sync"});
}

TEST_F(SessionMainLoopTest, EachPatchEventReachesTheSessionThenCheckPatchingThenGameStarting) {
    Session* session = session_.get();
    JournalCheckPatching checking(session, journal_);
    JournalGameStarting starting(journal_);
    Session::RegisteredState* checkingRow = Session::FindState("CheckPatching");
    Session::State* savedChecking = std::exchange(checkingRow->state, &checking);
    Session::FindState("GameStarting")->state = &starting;
    KXSettings::State settings = KXSettings::SaveState();
    settings.bypassPatching = true;
    KXSettings::RestoreState(settings);

    session_->CheckForPatching(false);
    session_->OnUpdate();
    checkingRow->state = savedChecking;
    EXPECT_EQ(journal_, (Journal{"CheckPatching hears patchingNotNecessary without patcher",
                                 "GameStarting hears patchingNotNecessary without a game",
                                 "update Session+Sunset", "camera"}));
}

TEST_F(SessionMainLoopTest, AnErrorInTheFrameIsDumpedAndPassedOn) {
    const struct {
        const char* name;
        std::function<void()> fail;
        const char* dump;
    } cases[] = {
        {"a game exception", [] { throw InvalidOperationException("no such mode"); },
         "dump main_loop_error: no such mode"},
        {"a standard exception", [] { throw std::out_of_range("index 7"); },
         "dump main_loop_error: index 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journalling_["Sunset"]->failWith = c.fail;
        session_->callbackQueue->QueueCallback(
            [this](const DictPtr&, const Value&) { journal_.push_back("web reply"); }, nullptr,
            Value());
        journal_.clear();
        EXPECT_ANY_THROW(session_->OnUpdate());
        EXPECT_EQ(journal_, (Journal{"update Session+Sunset", c.dump}));
    }
    // The replies skipped by the failing frames run on the next one.
    journalling_["Sunset"]->failWith = nullptr;
    journal_.clear();
    session_->OnUpdate();
    EXPECT_EQ(journal_, (Journal{"update Session+Sunset", "camera", "web reply", "web reply"}));
}

TEST_F(SessionMainLoopTest, TheGuidanceIsSteppedOnlyInAGameWithAWorld) {
    const struct {
        const char* name;
        bool world;
        bool dirtyAfter;  // a pending pass is left when the guidance was not stepped
    } cases[] = {
        {"with a world", true, false},
        {"without a world", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session_ = std::make_unique<Session>();
        Game& game = GiveRunningGame();
        if (c.world) game.simulation = std::make_shared<Simulation>();
        game.sessionActionManager->MakeDirty();
        session_->OnUpdate();
        EXPECT_EQ(game.sessionActionManager->IsDirty(), c.dirtyAfter);
    }
}

}  // namespace
}  // namespace town::test
