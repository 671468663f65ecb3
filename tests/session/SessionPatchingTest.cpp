// The session's content checks: the save timer's request, the frame that starts it, what each
// answer does to the patcher and the save request, the save on the next frame, and the server
// events the backend delegate hands over.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/services/CirrantEvent.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCWebQueue.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/GameFixture.h"
#include "platform/services/FileSystem.h"
#include "platform/services/ManualTimerScheduler.h"
#include "platform/services/Preferences.h"
#include "platform/services/ThreadTimerScheduler.h"
#include "services/sync/KXContentPatcher.h"
#include "services/sync/KXGamePersister.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/SessionDriver.h"
#include "session/SessionSync.h"
#include "support/BackendDelegateGuard.h"
#include "support/QueuedContentChecks.h"

namespace town::test {
namespace {

// Time and answers are both under the test's control: ticks come from a manual scheduler and check
// results from Report. A check therefore moves in three separate steps: a request makes the
// patcher, a frame starts it and a report ends it.
class SessionPatchingTest : public GameFixture {
  protected:
    // A content versions service whose checks stay queued (nothing pumps the web queue), so
    // each check ends only with the report a test gives.
    void SetUp() override {
        GameFixture::SetUp();
        // Made after the base set-up and dropped before the base tear-down, so the queued checks
        // live strictly inside the base fixture's set-up.
        checks_.emplace(temp_.Join("data/Contents"));
    }
    void TearDown() override {
        checks_.reset();
        // A test may point this static at session_, which dies with the fixture. Clearing it keeps
        // the pointer from outliving the session.
        SessionDriver::session_ref = nullptr;
        GameFixture::TearDown();
    }

    // Reads the whole settings state, changes two fields and writes it back, so the other settings
    // keep their values. An interval of 60 matches 60'000 on the manual scheduler.
    static void Settings(int32_t saveInterval, bool bypass) {
        KXSettings::State settings = KXSettings::SaveState();
        settings.saveInterval = saveInterval;
        settings.bypassPatching = bypass;
        KXSettings::RestoreState(settings);
    }
    // A save timer of this session on the manual scheduler, not started.
    void GiveSaveTimer() {
        // The saver belongs to the session, while its SessionSync holds only a plain pointer back
        // to it. A test that replaces session_ must call this again, because the new session has
        // no saver.
        session_->gameSaver = std::make_shared<KXGamePersister>(
            std::make_unique<SessionSync>(session_.get()), scheduler_);
    }
    void GiveGame() {
        std::shared_ptr<Game> game = MakeGame(State());
        game->CanSave = true;
        session_->SetTheGame(game);
    }
    // Without a code the report carries no error, which the tests treat as a case apart from a
    // report with one.
    static void Report(CirrantState state, std::optional<int32_t> code = std::nullopt) {
        QueuedContentChecks::Report(state, code);
    }

    // Members are built in this order and destroyed in reverse. The guard is therefore in place
    // before core_ takes the library instance, and it goes after the session, the scheduler and
    // the checks.
    BackendDelegateGuard library_;
    CirrantInternal& core_ = *CirrantInternal::instance();
    std::optional<QueuedContentChecks> checks_;
    std::shared_ptr<platform::ManualTimerScheduler> scheduler_ =
        std::make_shared<platform::ManualTimerScheduler>();
    // Declared last so that it is destroyed first, while the scheduler its saver uses and the
    // backend guard still exist.
    std::unique_ptr<Session> session_ = std::make_unique<Session>();
};

TEST_F(SessionPatchingTest, ATickMakesThePatcherAndATickWhileOneRunsDoesNothing) {
    Settings(60, false);
    GiveSaveTimer();
    session_->gameSaver->Start();
    EXPECT_FALSE(session_->IsPatchingInProgress());
    // One full interval gives the first tick, and the tick alone makes the patcher; no frame has
    // run yet.
    scheduler_->Advance(60'000);
    std::shared_ptr<KXContentPatcher> patcher = session_->ContentPatcher();
    ASSERT_NE(patcher, nullptr);
    EXPECT_EQ(CirrantInternal::Delegate()->Modules(),
              (std::vector<std::shared_ptr<CirrantDelegate>>{patcher->cirrant_delegate}));

    // Two more intervals pass with the check still unanswered. The same pointer and a delegate
    // count of 1 show that neither tick replaced the patcher or registered a second one.
    scheduler_->Advance(120'000);
    EXPECT_EQ(session_->ContentPatcher(), patcher);
    EXPECT_EQ(CirrantInternal::Delegate()->Count(), 1);
}

// A stopped save timer starts no check; it stays with the session and starts again. Without a
// timer the stop does nothing.
TEST_F(SessionPatchingTest, AStoppedSaveTimerStartsNoCheckUntilItIsStartedAgain) {
    Settings(60, false);
    // The session has no saver at this point, so this call covers the stop without a timer.
    session_->StopGameSaveTimer();
    GiveSaveTimer();
    session_->gameSaver->Start();
    session_->StopGameSaveTimer();
    // Twice the interval, so a timer that was still running would have ticked and made a patcher.
    scheduler_->Advance(120'000);
    EXPECT_FALSE(session_->IsPatchingInProgress());
    ASSERT_NE(session_->gameSaver, nullptr);
    session_->gameSaver->Start();
    scheduler_->Advance(60'000);
    EXPECT_TRUE(session_->IsPatchingInProgress());
}

// Each row builds a new session, starts a check and gives its reports. Only one row of the seven
// ends with a save request: a Fail with code 33, the "up to date" answer, in a session with a save
// timer.
TEST_F(SessionPatchingTest, EachAnswerSettlesThePatcherAndTheSaveRequest) {
    struct Case {
        const char* name;
        bool saveTimer;
        bool game;
        // Given in order, each with the row's code. The row that ends in Success first reports
        // Update, as a check that downloads would.
        std::vector<CirrantState> reports;
        std::optional<int32_t> code;
        bool patcherKept;
        bool saveRequested;
    };
    // clang-format off
    const Case cases[] = {
        {"up to date with a save timer", true, true, {CirrantState::Fail}, 33, false, true},
        {"up to date without a save timer", false, true, {CirrantState::Fail}, 33, false, false},
        {"newer content in a game", true, true, {CirrantState::Update}, std::nullopt, false, false},
        // Without a game the downloads that follow still belong to the check.
        {"newer content without a game", true, false, {CirrantState::Update}, std::nullopt, true, false},
        {"newer content, then done", true, false, {CirrantState::Update, CirrantState::Success}, std::nullopt, false, false},
        {"failure", true, true, {CirrantState::Fail}, -1, false, false},
        {"failure without an error", true, true, {CirrantState::Fail}, std::nullopt, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackendDelegateGuard perCase;
        Settings(60, false);
        // Replacing the session drops the former one with its patcher, saver and game, so the two
        // helpers below have to fill the new one again for every row.
        session_ = std::make_unique<Session>();
        if (c.saveTimer) GiveSaveTimer();
        if (c.game) GiveGame();
        session_->CheckForPatching(false);
        // The frame has to come between the request and the reports, since the request only makes
        // the patcher and this call starts its check.
        session_->CheckForPatchingUpdate();
        for (CirrantState state : c.reports) Report(state, c.code);
        EXPECT_EQ(session_->IsPatchingInProgress(), c.patcherKept);
        EXPECT_EQ(session_->saveGame, c.saveRequested);
    }
}

TEST_F(SessionPatchingTest, WithBypassTheFrameThatStartsTheCheckGetsItsAnswer) {
    // With bypass on, no Report is needed: the answer comes from within the frame that starts the
    // check.
    Settings(-1, true);
    GiveSaveTimer();
    session_->CheckForPatching(false);
    // The request alone leaves the patcher waiting and the save flag down. This shows that the
    // answer comes from the frame below and not from the request.
    EXPECT_TRUE(session_->IsPatchingInProgress());
    EXPECT_FALSE(session_->saveGame);
    session_->CheckForPatchingUpdate();
    EXPECT_FALSE(session_->IsPatchingInProgress());
    EXPECT_TRUE(session_->saveGame);

    // The request was lowered: a later frame starts nothing, and a new request a new patcher.
    session_->saveGame = false;
    session_->CheckForPatchingUpdate();
    EXPECT_FALSE(session_->saveGame);
    session_->CheckForPatching(true);
    EXPECT_TRUE(session_->IsPatchingInProgress());
}

// A finished check stores each changed manifest hash under its file's name; a sound table whose
// hash was known before and changed sends the session to "Authorizing" and leaves the other
// table for the next check.
TEST_F(SessionPatchingTest, AFinishedCheckStoresChangedHashesAndAChangedKnownSoundTableRestarts) {
    const std::string effects = "Sound/SoundEffects.json";
    const std::string music = "Sound/Music.json";
    const std::string language = "Languages/EN_Sheet1.xml";
    struct Case {
        const char* name;
        // What the preferences hold before the check, by file name. A file left out has no known
        // hash, which is why the "new" row does not restart while the "changed" row does.
        std::map<std::string, std::string> stored;
        std::map<std::string, std::string> manifest;
        // Expected:
        std::map<std::string, std::string> storedAfter;
        // Whether the last queued state change must be "Authorizing".
        bool authorizing;
    };
    // clang-format off
    const Case cases[] = {
        {"a new sound effects hash", {}, {{effects, "e2"}}, {{effects, "e2"}}, false},
        {"a changed sound effects hash", {{effects, "e1"}}, {{effects, "e2"}}, {{effects, "e2"}}, true},
        {"the same sound effects hash", {{effects, "e1"}}, {{effects, "e1"}}, {{effects, "e1"}}, false},
        {"an empty manifest hash", {{effects, "e1"}}, {{effects, ""}}, {{effects, "e1"}}, false},
        {"a changed music hash", {{music, "m1"}}, {{music, "m2"}}, {{music, "m2"}}, true},
        {"both changed: the music waits", {{effects, "e1"}, {music, "m1"}}, {{effects, "e2"}, {music, "m2"}}, {{effects, "e2"}, {music, "m1"}}, true},
        {"a changed language hash", {{language, "l1"}}, {{language, "l2"}}, {{language, "l2"}}, false},
    };
    // clang-format on
    int manifestNumber = 0;
    ASSERT_TRUE(platform::FileSystem::CreateDirectory(temp_.Join("cache")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& file : {effects, music, language})
            platform::Preferences::DeleteKey(file);
        // The three keys were just deleted, so after this the preferences hold exactly the row's
        // hashes and nothing from the row before.
        for (const auto& [file, hash] : c.stored) platform::Preferences::SetString(file, hash);
        std::string contents;
        // Builds one entry per file with a comma only between entries, for example
        // {"n":"Sound/Music.json","d":"m2","l":1}. The map sorts by name, so music is written
        // before sound effects. In the row where both changed, the sound effects are still the
        // ones stored, so the manifest's order does not decide.
        for (const auto& [file, hash] : c.manifest)
            contents += std::string(contents.empty() ? "" : ",") + R"({"n":")" + file +
                        R"(","d":")" + hash + R"(","l":1})";
        // Every row gets a file of its own, manifest1.json to manifest7.json, so no row can read
        // the manifest of another.
        const std::string manifest = "manifest" + std::to_string(++manifestNumber) + ".json";
        ASSERT_TRUE(platform::FileSystem::WriteAllText(
            temp_.Join("cache/" + manifest), R"({"version":1,"contents":[)" + contents + "]}"));
        auto versions = std::make_shared<CirrantVersions>("http://127.0.0.1:9/cdn/");
        versions->SetVersionServer("", "", temp_.Join("data/Contents"), manifest);
        core_.Versions(versions);
        session_ = std::make_unique<Session>();
        GiveGame();
        // Makes a patcher, so that the check at the end of the row shows the done event dropping
        // it.
        session_->CheckForPatching(true);

        // The event is handed over directly, without a frame or a report, so the row tests only
        // what the session does with a finished check.
        session_->OnPatchingEvent(KXContentPatcher::PATCHING_DONE_EVENT);
        // All three files are looked at in every row, so a hash stored under the wrong name would
        // show. A file that the row does not expect must read as empty.
        for (const std::string& file : {effects, music, language}) {
            auto expected = c.storedAfter.find(file);
            EXPECT_EQ(platform::Preferences::GetString(file),
                      expected == c.storedAfter.end() ? "" : expected->second)
                << file;
        }
        const std::vector<Session::StateChangeRequest> queued = session_->QueuedStateChanges();
        // Only the last queued change counts, and the test for an empty queue must come first
        // because back() needs an element.
        EXPECT_EQ(!queued.empty() && queued.back().state == "Authorizing", c.authorizing);
        EXPECT_FALSE(session_->IsPatchingInProgress());
    }
    // The preferences would otherwise keep the last row's "l2" under the language file after this
    // test.
    for (const std::string& file : {effects, music, language})
        platform::Preferences::DeleteKey(file);
}

TEST_F(SessionPatchingTest, NewerContentRestartsARunningGameButNotTheStartUpCheck) {
    Settings(60, false);
    GiveSaveTimer();
    GiveGame();
    session_->gameInitialized = true;
    session_->SetThePlayer(player_);
    // More than 5 s after the session's last reset decision.
    session_->lastResetTime =
        DateTime(session_->lastResetTime.Ticks() - 6 * 10'000'000LL, DateTimeKind::Utc);
    // The source is static, so the end of the test sets it back to null; until then the backend
    // sees a connection.
    CirrantInternal::SetReachabilitySource([] { return true; });
    CirrantInternal::S_CheckUpdateTimer = -1;

    Session::RegisteredState* checking = Session::FindState("CheckPatching");
    // The row belongs to the static registry and not to this session, so its own state pointer is
    // kept to be put back.
    Session::State* real = checking->state;
    Session::RegisteredState* sunset = Session::FindState("Sunset");
    checking->state = sunset->state;
    // One patcher serves both halves of the test: the first event must leave it alone and the
    // second must drop it.
    session_->CheckForPatching(false);
    // The registry's "CheckPatching" row is the current state now.
    session_->OnPatchingEvent(KXContentPatcher::PATCHING_NECESSARY_EVENT);
    EXPECT_TRUE(session_->IsPatchingInProgress());
    EXPECT_FALSE(session_->reinitializeSession());
    // Puts the registry back and also sets up the second half, in which "CheckPatching" is no
    // longer the current state. The checks above are EXPECTs, so a failed one does not skip this
    // line.
    checking->state = real;

    session_->OnPatchingEvent(KXContentPatcher::PATCHING_NECESSARY_EVENT);
    EXPECT_FALSE(session_->IsPatchingInProgress());
    EXPECT_TRUE(session_->reinitializeSession());
    EXPECT_NE(LogCapture::ConsoleLog().find("Calling HandleReset with true"), std::string::npos);
    CirrantInternal::SetReachabilitySource(nullptr);
}

TEST_F(SessionPatchingTest, TheSaveWaitsForAGameAndRunsOnce) {
    session_->saveGame = true;
    session_->SaveGameOnUpdate();
    // Without a game the request is kept rather than dropped, so a later frame can still carry it
    // out.
    EXPECT_TRUE(session_->saveGame);
    EXPECT_EQ(LogCapture::ConsoleLog().find("Saving game onUpdate"), std::string::npos);

    GiveGame();
    session_->SaveGameOnUpdate();
    EXPECT_FALSE(session_->saveGame);
    const std::string console = LogCapture::ConsoleLog();
    const size_t saving = console.find("Saving game onUpdate");
    ASSERT_NE(saving, std::string::npos);
    // The search starts at the first message, so this checks the order as well: the save to the
    // server has to follow the start of the save.
    EXPECT_NE(console.find("Saving gamedata to server", saving), std::string::npos);
    // The request was lowered: the next frame saves nothing.
    session_->SaveGameOnUpdate();
    // Comparing the whole log catches any output from the extra frame, not just another save
    // message.
    EXPECT_EQ(LogCapture::ConsoleLog(), console);
}

TEST_F(SessionPatchingTest, ADroppedSessionIsNotToldOfItsCheck) {
    Settings(60, false);
    GiveSaveTimer();
    session_->CheckForPatching(false);
    session_->CheckForPatchingUpdate();
    // The check has been started but not answered, so the session goes away in the middle of it.
    // Its delegate must leave the array at that moment, or the report below would reach a session
    // that is gone.
    session_.reset();
    EXPECT_EQ(CirrantInternal::Delegate()->Count(), 0);
    EXPECT_NO_THROW(Report(CirrantState::Fail, 33));
}

TEST_F(SessionPatchingTest, TheInstalledSyncAnswerHandsServerEventsToTheRunningSession) {
    SessionSyncService* sync = ServiceRegistry<SessionSyncService>::Installed();
    ASSERT_NE(sync, nullptr);
    auto event = std::make_shared<CirrantEvent>(std::make_shared<CirrantDictionary>());
    // The installed service finds its session through SessionDriver::session_ref. With none set it
    // answers false.
    EXPECT_FALSE(sync->AddServerEvent(event));

    SessionDriver::session_ref = session_.get();
    EXPECT_TRUE(sync->AddServerEvent(event));
    // The same event was offered twice but is listed once, so the refused first call was not kept
    // for later.
    EXPECT_EQ(session_->CirrantEventList(), std::vector<std::shared_ptr<CirrantEvent>>{event});
    sync->CheckForPatching(false);
    EXPECT_TRUE(session_->IsPatchingInProgress());
}

TEST_F(SessionPatchingTest, WorkerThreadsAppendServerEventsUnderTheLock) {
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([this] {
            // Each worker has its own SessionSync, but all four point at one session, so the event
            // list is what they share.
            SessionSync sync(session_.get());
            for (int i = 0; i < 100; ++i)
                sync.AddServerEvent(
                    std::make_shared<CirrantEvent>(std::make_shared<CirrantDictionary>()));
        });
    // These reads overlap the appends and their results are ignored, because the length at this
    // moment depends on the threads.
    for (int i = 0; i < 50; ++i) session_->CirrantEventList();
    // The count is certain only once every worker has ended: 4 workers with 100 events each make
    // 400.
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(session_->CirrantEventList().size(), 400u);
}

TEST_F(SessionPatchingTest, TicksOnTheTimersOwnThreadMeetTheFramesOfTheMainThread) {
    // The real worker-thread timer at its shortest period: each tick makes a patcher there
    // while the main thread starts checks, answers them and drops the patchers.
    Settings(1, false);
    // Built by hand because GiveSaveTimer uses the manual scheduler, which ticks only when a test
    // advances it.
    session_->gameSaver =
        std::make_shared<KXGamePersister>(std::make_unique<SessionSync>(session_.get()),
                                          std::make_shared<platform::ThreadTimerScheduler>());
    session_->gameSaver->Start();
    int answered = 0;
    // Stops at two answered checks or after 1000 frames. With 5 ms of sleep in each frame that is
    // at least 5 s, so a timer that never ticks fails the test instead of hanging it.
    for (int frame = 0; frame < 1000 && answered < 2; ++frame) {
        session_->CheckForPatchingUpdate();
        if (session_->IsPatchingInProgress()) Report(CirrantState::Fail, 33);
        if (session_->saveGame) {
            ++answered;
            // Lowered by hand, since no frame here saves; otherwise one answer would be counted
            // again on the next frame.
            session_->saveGame = false;
        }
        // Keeps the main thread calling into the delegate array while the timer's thread may be
        // adding a new patcher's delegate to it.
        CirrantInternal::Delegate()->InternetStateChange(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The ticks reach the session through a plain pointer, so the timer is stopped before the test
    // ends and the session is destroyed.
    session_->gameSaver->Stop();
    EXPECT_EQ(answered, 2);
}

}  // namespace
}  // namespace town::test
