// The session's construction in its order, and its life around the game: the game becoming
// initialised, the user state cleared, the app paused, resumed and focused, the reset decision
// and the backend's answer to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantKnownAccounts.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Exception.h"
#include "gamestate/GameFixture.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/ManualTimerScheduler.h"
#include "platform/services/TimerScheduler.h"
#include "services/analytics/KXAnalytics.h"
#include "services/analytics/KXStatisticsTracker.h"
#include "services/store/KXTransactionMonitor.h"
#include "services/store/NotificationManager.h"
#include "services/store/PlayHavenController.h"
#include "services/store/PushNotificationManager.h"
#include "services/store/RmtStore.h"
#include "services/sync/KXAuth.h"
#include "services/sync/KXGamePersister.h"
#include "services/sync/KXSettings.h"
#include "services/sync/KXWebFileServer.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/SessionStartup.h"
#include "session/SessionState.h"
#include "session/SessionSync.h"
#include "session/states/GameStarting.h"
#include "support/FakeClock.h"

namespace town::test {
namespace {

using Journal = std::vector<std::string>;
using Splash = Session::GameStarting::SplashScreenState;

// A state that notes its entry, with what the session holds by then.
class RecordingState : public Session::State {
  public:
    RecordingState(const char* textForm, Journal& journal) : State(textForm), journal_(journal) {}
    void OnEnter(Session& session) override {
        // The suffix shows whether the controller existed at the moment of entry, which is how the
        // journal proves that the placements are made before the first state is entered.
        journal_.push_back(std::string("enter ") + ToString() +
                           (session.playHavenController ? " placements" : ""));
    }

  private:
    // Held by reference, so the journal must outlive the state; the fixture declares journal_
    // before recording_ for that.
    Journal& journal_;
};

// A start-up that notes each step with what the session holds when it runs.
class RecordingStartup : public SessionStartup {
  public:
    // The journal belongs to the fixture. TearDown puts the prepared start-up back as the current
    // one, so no later session writes into a journal that is gone.
    explicit RecordingStartup(Journal& journal) : journal_(journal) {}
    void InitUtilities() override { journal_.push_back("utilities"); }
    void MakeCamera(Session& session) override {
        journal_.push_back(std::string("camera after") + Has(session.auth, " auth"));
    }
    void MakePresentation(Session& session) override {
        journal_.push_back(std::string("presentation after") +
                           Has(session.Analytics, " analytics") +
                           Has(session.WebFileServer, " server") + Has(session.auth, " auth") +
                           " version " + std::to_string(session.currentVersion));
    }
    void MakeGuiLayers(Session& session) override {
        journal_.push_back(std::string("gui layers after") +
                           Has(session.pushNotificationManager, " push") +
                           Has(session.TheDebugManager(), " debug"));
    }
    void InitLanguage() override { journal_.push_back("language"); }
    void MakePlacements(Session& session) override {
        // The state is already current when this step runs, though its OnEnter has not been called
        // yet: the expected journal has "placements in Session+Authorizing" before "enter
        // Session+Authorizing placements".
        journal_.push_back(std::string("placements in ") + session.TheState()->ToString());
        // The controller has to be stored here, otherwise the entry noted by RecordingState would
        // lack its " placements" suffix.
        session.playHavenController = std::make_shared<PlayHavenController>();
    }

  private:
    // Gives the name for a set pointer and nothing for a null one, so a step that runs too early
    // shows up as a missing word in its journal line.
    template <typename T>
    static const char* Has(const T& pointer, const char* name) {
        return pointer ? name : "";
    }
    Journal& journal_;
};

// Runs sessions against a fake clock, a manual timer scheduler and recording states, so that time
// passes and timers fire only when a test says so. Much of what it changes is static and shared by
// all sessions, such as the state table, the reachability source and the purchase flag, so
// whatever SetUp or a test replaces must be put back in TearDown.
class SessionLifecycleTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The clock and the scheduler go in before any session exists, because a session takes its
        // lastResetTime from the clock while it is constructed.
        platform::Clock::SetSource(clock_);
        platform::TimerScheduler::SetCurrent(scheduler_);
        for (const char* name :
             {"Sunset", "Authorizing", "Playing", "InAppPurchasing", "Movie", "Sync"}) {
            Session::RegisteredState* row = Session::FindState(name);
            // The row is shared by all sessions and its pointer is about to be overwritten, so the
            // real state is remembered here for TearDown.
            saved_.emplace(row, row->state);
            // The recorder copies the text form of the state it stands in for, so it must be built
            // before the row is changed. Log and journal lines then read as with the real state.
            recording_[name] = std::make_unique<RecordingState>(row->state->ToString(), journal_);
            row->state = recording_[name].get();
        }
        Online(true);
        session_ = std::make_unique<Session>();
        // Constructing session_ also goes through the state machine; dropping those entries lets a
        // test compare the journal from its own first step.
        journal_.clear();
    }
    void TearDown() override {
        // The session goes first, while the recorders, the scheduler and the clock it was built
        // with are still in place. The real states return to the table before recording_ is
        // destroyed with the fixture, so no row is left pointing at a dead recorder.
        session_.reset();
        for (auto& [row, state] : saved_) row->state = state;
        SessionStartup::SetCurrent(SessionStartup::Prepared());
        CirrantInternal::instance()->ClearOfflineMode();
        CirrantInternal::SetReachabilitySource(nullptr);
        RmtStore::IsPurchasing = false;
        Session::GameStarting::ResetShowSplashScreen(Splash::None);
        platform::TimerScheduler::SetCurrent(nullptr);
        platform::Clock::SetSource(nullptr);
        GameFixture::TearDown();
    }

    // Whether the backend can be reached; the answer is asked afresh each time.
    void Online(bool online) {
        online_ = online;
        // The source captures this fixture, so TearDown has to replace it with null before the
        // fixture is gone.
        CirrantInternal::SetReachabilitySource([this] { return online_; });
        CirrantInternal::S_CheckUpdateTimer = -1;
    }
    static void Settings(bool rebootOnFocus, bool rebootOnConnection) {
        // Takes the whole state, changes two fields and writes it back, so that other settings a
        // test has chosen are kept.
        KXSettings::State settings = KXSettings::SaveState();
        settings.rebootOnFocusChange = rebootOnFocus;
        settings.rebootOnConnectionChange = rebootOnConnection;
        KXSettings::RestoreState(settings);
    }
    // A running own town of player_ with both timers started on the manual scheduler;
    // timestamp is the stored save time (none when 0 or less).
    Game& RunningGame(int64_t timestamp) {
        KXSettings::State settings = KXSettings::SaveState();
        settings.saveInterval = 60;
        KXSettings::RestoreState(settings);
        std::shared_ptr<Game> game = MakeGame(State());
        game->CanSave = true;
        session_->SetTheGame(game);
        session_->SetThePlayer(player_);
        if (timestamp > 0) player_->SaveTimestamp(timestamp);
        // Set directly instead of through GameInitialized, which would make timers of its own.
        session_->gameInitialized = true;
        // The sync object holds a plain pointer to the session, so the persister must not tick
        // after that session is destroyed.
        session_->gameSaver = std::make_shared<KXGamePersister>(
            std::make_unique<SessionSync>(session_.get()), scheduler_);
        session_->gameSaver->Start();
        session_->transactionMonitor = std::make_shared<KXTransactionMonitor>(
            std::make_unique<SessionSync>(session_.get()), scheduler_);
        session_->transactionMonitor->Start();
        // The local pointer ends here, so the reference is good only while the session holds the
        // game. It must not be used after ClearUserState or SetTheGame(nullptr).
        return *game;
    }
    // Makes the named state current through the state machine.
    void Enter(const std::string& state) {
        // ChangeState only queues the request; ProcessStateChanges carries it out. Tests that want
        // to see the queue itself leave out the second call.
        session_->ChangeState(state, false);
        session_->ProcessStateChanges();
    }
    bool GameSaved() const {
        return platform::FileSystem::FileExists(Game::GamePath(*player_).value_or(""));
    }
    // Searches the console text for a part of a line, so the order and number of matches are not
    // checked. An empty line is found in any text and therefore asks for nothing.
    static bool Logged(const std::string& line) {
        return LogCapture::ConsoleLog().find(line) != std::string::npos;
    }
    // A backend answer carrying custom as its "custom" entry, after the request with the
    // stored timestamp.
    static std::shared_ptr<CirrantContext> Answer(std::shared_ptr<CirrantObjectBase> custom,
                                                  int64_t sent) {
        auto context = std::make_shared<CirrantContext>();
        context->addValue(std::make_shared<CirrantValue>(sent), "ts_last_save");
        // A null custom leaves the entry out altogether, which is a different answer from an entry
        // that is present but empty.
        if (custom) context->addValue(std::move(custom), "custom");
        return context;
    }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    std::shared_ptr<platform::ManualTimerScheduler> scheduler_ =
        std::make_shared<platform::ManualTimerScheduler>();
    Journal journal_;
    // Both sides are plain pointers that own nothing: the rows and the real states live in the
    // session's table. The recorders are owned by recording_ below.
    std::map<Session::RegisteredState*, Session::State*> saved_;
    std::map<std::string, std::unique_ptr<RecordingState>> recording_;
    bool online_ = true;
    // The last member, so even without TearDown it would be destroyed before the clock, the
    // scheduler, the journal and the recorders that it uses.
    std::unique_ptr<Session> session_;
};

// Each start-up step notes which parts of the session exist when it runs, so the journal pins down
// both the order of the steps and what each one may rely on. Moving a step in the constructor
// changes either the sequence or the words after "after".
TEST_F(SessionLifecycleTest, TheConstructorRunsItsStepsInOrderAndEntersTheFirstStateLast) {
    SessionStartup::SetCurrent(std::make_shared<RecordingStartup>(journal_));
    // Moves the time away from the clock's default, so that lastResetTime can be seen to come from
    // this construction.
    clock_->Advance(30);
    auto session = std::make_unique<Session>(7, "Authorizing");
    EXPECT_EQ(journal_, (Journal{
                            "utilities",
                            "camera after auth",
                            "presentation after analytics server auth version 7",
                            "gui layers after push debug",
                            "language",
                            "placements in Session+Authorizing",
                            "enter Session+Authorizing placements",
                        }));
    // Ticks are 100 ns, 10,000,000 to the second, so the 30 seconds advanced above add
    // 300,000,000.
    EXPECT_EQ(session->lastResetTime.Ticks(), FakeClock::kDefaultUtcTicks + 30 * 10'000'000LL);
    ASSERT_NE(session->properties, nullptr);
    EXPECT_EQ(session->properties->playingHud, nullptr);
    EXPECT_FALSE(session->properties->isDraggingBuilding);
    EXPECT_EQ(session->properties->playDelayCounter, 0);

    // The push manager's handler is the session's: a tapped notification reaches it.
    session->onExternalMessage(R"({"requestId":"push_notification_action","data":{"id":"2"}})");
    EXPECT_TRUE(Logged("Received push notification action"));
    // The first session's switches serve every later one.
    EXPECT_EQ(session->TheDebugManager(), session_->TheDebugManager());
    // A first state name the session does not accept makes the constructor throw.
    EXPECT_THROW(Session(1, "Vending"), ArgumentException);
}

// The 5 seconds run from the session's start, not from the pause. With 1 second before the pause,
// a resume after 3 comes at 4 seconds and decides nothing, while a resume after 6 comes at 7 and
// does. On the purchase and movie screens and around a friend's town, a pause neither saves nor
// stops a timer.
TEST_F(SessionLifecycleTest, PauseAndResumeSaveStopTheTimersAndDecideTheResetByTheTable) {
    struct Case {
        const char* name;
        const char* state;
        bool inFriendsGame;
        bool wasInFriendsGame;
        int64_t timestamp;
        int resumeAfter;
        // Expected:
        bool savedOnPause;
        bool timersStoppedWhilePaused;
        bool reinitialize;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"resumed within 5 s", "Playing", false, false, 0, 3, true, true, false, "Calling HandleReset with false"},
        {"resumed after 6 s without a stored save", "Playing", false, false, 0, 6, true, true, true, "HandleReset: call reinit session"},
        {"resumed after 6 s with a stored save", "Playing", false, false, 1234, 6, true, true, false, "HandleReset: request session data"},
        {"purchase screen", "InAppPurchasing", false, false, 0, 6, false, false, false, "Returning from OnPause as it was not a true backgrounding event"},
        {"movie", "Movie", false, false, 0, 6, false, false, false, "Returning from OnPause as it was not a true backgrounding event"},
        {"friend's town", "Playing", true, false, 0, 6, false, false, false, ""},
        {"back from a friend's town", "Playing", false, true, 0, 6, false, false, false, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture perCase;
        // Removes the save of the previous row, which GameSaved would otherwise find on disk.
        platform::FileSystem::DeleteDirectory(temp_.Join("cache"));
        session_ = std::make_unique<Session>();
        RunningGame(c.timestamp);
        Enter(c.state);
        Session::InFriendsGame(c.inFriendsGame);
        session_->WasInFriendsGame = c.wasInFriendsGame;

        clock_->Advance(1);
        session_->OnPause(true);
        // The optional holds a value only between pause and resume. It is set in every row, even
        // where the pause is not treated as real.
        EXPECT_EQ(session_->m_ulPauseTimestamp, MVUtils::EpochTime());
        EXPECT_EQ(GameSaved(), c.savedOnPause);
        EXPECT_EQ(!session_->gameSaver->IsRunning(), c.timersStoppedWhilePaused);
        EXPECT_EQ(!session_->transactionMonitor->IsRunning(), c.timersStoppedWhilePaused);
        // Within 5 s of the session's start the pause itself decides nothing.
        EXPECT_FALSE(session_->reinitializeSession());

        clock_->Advance(c.resumeAfter);
        session_->OnPause(false);
        EXPECT_FALSE(session_->m_ulPauseTimestamp.has_value());
        // Expected in every row: the timers were either started again by the resume or never
        // stopped.
        EXPECT_TRUE(session_->gameSaver->IsRunning());
        EXPECT_TRUE(session_->transactionMonitor->IsRunning());
        EXPECT_EQ(session_->reinitializeSession(), c.reinitialize);
        EXPECT_TRUE(Logged(c.line));
        // This flag is static and would carry over into the next row and the tests after it.
        Session::InFriendsGame(false);
    }
}

// The reminders are scheduled on resume, and each resume first cancels the set made by the one
// before. The game's notification manager holds just the latest seven ids, which is what the next
// cancellation works from.
TEST_F(SessionLifecycleTest, EveryResumeLeavesOneSetOfComeBackReminders) {
    Game& game = RunningGame(0);
    Enter("Playing");
    // Forgets what was scheduled while the game was set up, so the counts below start at zero.
    platform::LocalNotifications::Reset();
    for (int resume = 0; resume < 3; ++resume) {
        session_->OnPause(true);
        clock_->Advance(1);
        session_->OnPause(false);
    }
    // Three sets of seven were scheduled; the first two were cancelled by the next resume.
    const std::vector<platform::LocalNotifications::Scheduled> sent =
        platform::LocalNotifications::Requests();
    // Stops the test when the count is wrong, because the loop below reads the first 14 entries by
    // index.
    ASSERT_EQ(sent.size(), 21u);
    std::vector<int32_t> earlier;
    for (size_t i = 0; i < 14; ++i) earlier.push_back(sent[i].id);
    EXPECT_EQ(platform::LocalNotifications::Cancelled(), earlier);
    ASSERT_EQ(game.notificationManager->ComeBackNotifications().size(), 7u);
    EXPECT_EQ(game.notificationManager->ComeBackNotifications().back(), sent.back().id);

    // A cleared user state cancels the last set too: the next game schedules its own.
    session_->ClearUserState();
    // The 14 ids cancelled earlier plus the last set of 7 make 21.
    EXPECT_EQ(platform::LocalNotifications::Cancelled().size(), 21u);
}

// The store is asked again only if it exists, has purchases enabled, has no product information
// yet and the backend can be reached. Each row after the first breaks one of these conditions.
TEST_F(SessionLifecycleTest, AResumeAsksAStoreWithoutProductsForThemOnlyOnline) {
    struct Case {
        const char* name;
        bool store;
        bool enabled;
        bool productInfo;
        bool online;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"enabled, no products, online", true, true, false, true, "Attempting to fetch products again"},
        {"enabled, no products, offline", true, true, false, false, ""},
        {"products received", true, true, true, true, "game.store: RmtStore; game.store.receivedProductInfo: True; game.store.premiumSupported: True"},
        {"purchases off", true, false, false, true, "game.store: RmtStore; game.store.receivedProductInfo: False; game.store.premiumSupported: False"},
        {"no store", false, false, false, true, "Unpaused while game.store is null"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture perCase;
        session_ = std::make_unique<Session>();
        Game& game = RunningGame(0);
        if (c.store) {
            game.store = std::make_shared<RmtStore>(c.enabled);
            game.store->receivedProductInfo = c.productInfo;
        }
        Online(c.online);
        // A resume without a pause before it is enough here, since the store is looked at on the
        // way back.
        session_->OnPause(false);
        EXPECT_TRUE(Logged(c.line));
        // Computed from the flags instead of from the line, so the other rows also prove that no
        // fetch was attempted.
        EXPECT_EQ(Logged("Attempting to fetch products again"),
                  c.store && c.enabled && !c.productInfo && c.online);
    }
}

// HandleReset first passes its guards: a running own game, being online, no purchase and more than
// 5 seconds since the last decision. Force does not lift them. Then it either sets the restart
// flag itself or asks the backend for a newer save, in which case the flag waits for the answer
// unless the call was forced.
TEST_F(SessionLifecycleTest,
       TheResetIsDecidedAtMostOnceIn5SecondsAndNeverOfflineOrDuringAPurchase) {
    struct Case {
        const char* name;
        bool game;
        bool initialized;
        bool inFriendsGame;
        bool wasInFriendsGame;
        bool offline;
        bool rebootOnConnection;
        bool rebootOnFocus;
        bool purchasing;
        const char* state;
        int secondsSinceReset;
        int64_t timestamp;
        bool force;
        // Expected:
        bool reinitialize;
        // Tells whether lastResetTime moved. It can be true without reinitialize: with a stored
        // save of 1234 the decision is to ask the backend, and the flag stays unset until the
        // answer comes.
        bool decided;
        // Only a reboot on focus change picks a splash screen: Wendle on the way back from a
        // friend's town, Loading otherwise.
        Splash splash;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"no game", false, false, false, false, false, false, false, false, "Playing", 6, 0, true, false, false, Splash::None, ""},
        {"game not initialised", true, false, false, false, false, false, false, false, "Playing", 6, 0, true, false, false, Splash::None, ""},
        {"friend's town", true, true, true, false, false, false, false, false, "Playing", 6, 0, true, false, false, Splash::None, ""},
        {"offline", true, true, false, false, true, false, false, false, "Playing", 6, 0, true, false, false, Splash::None, "HandleReset: cirrant not online False"},
        {"offline, cleared on a connection change", true, true, false, false, true, true, false, false, "Playing", 6, 0, false, true, true, Splash::None, "HandleReset: clear offline mode"},
        {"purchase screen", true, true, false, false, false, false, false, false, "InAppPurchasing", 6, 0, true, false, false, Splash::None, "HandleReset: cirrant not online True"},
        {"purchase under way", true, true, false, false, false, false, false, true, "Playing", 6, 0, true, false, false, Splash::None, "HandleReset: cirrant not online True"},
        {"exactly 5 s", true, true, false, false, false, false, false, false, "Playing", 5, 0, true, false, false, Splash::None, ""},
        {"no stored save", true, true, false, false, false, false, false, false, "Playing", 6, 0, false, true, true, Splash::None, "HandleReset: call reinit session"},
        {"stored save asks the backend", true, true, false, false, false, false, false, false, "Playing", 6, 1234, false, false, true, Splash::None, "HandleReset: request session data"},
        {"forced with a stored save", true, true, false, false, false, false, false, false, "Playing", 6, 1234, true, true, true, Splash::None, "HandleReset: request session data"},
        {"reboot on focus change", true, true, false, false, false, false, true, false, "Playing", 6, 1234, false, true, true, Splash::Loading, "HandleReset: rebbot on focus change"},
        {"reboot back from a friend's town", true, true, false, true, false, false, true, false, "Playing", 6, 1234, false, true, true, Splash::Wendle, "HandleReset: rebbot on focus change"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ConsoleLog is static, so each row needs a capture of its own. Without it the request
        // line of one row would still be found in a later row that must not have it.
        LogCapture perCase;
        platform::FileSystem::DeleteDirectory(temp_.Join("cache"));
        session_ = std::make_unique<Session>();
        // Kept for comparison, as a decision overwrites lastResetTime with the current time.
        const int64_t startTicks = session_->lastResetTime.Ticks();
        if (c.game) RunningGame(c.timestamp);
        // Must follow RunningGame, which sets this flag to true whatever the row says.
        session_->gameInitialized = c.initialized;
        Enter(c.state);
        Session::InFriendsGame(c.inFriendsGame);
        session_->WasInFriendsGame = c.wasInFriendsGame;
        Settings(c.rebootOnFocus, c.rebootOnConnection);
        if (c.offline) CirrantInternal::instance()->TriggerOfflineMode(true);
        RmtStore::IsPurchasing = c.purchasing;
        // Cleared last, so a splash screen seen after the call was chosen by HandleReset.
        Session::GameStarting::ResetShowSplashScreen(Splash::None);

        // Each row advances by at least 5 seconds, so a decision always gives lastResetTime a
        // different value. The limit itself is exclusive: at exactly 5 seconds nothing is decided.
        clock_->Advance(c.secondsSinceReset);
        session_->HandleReset(c.force);
        EXPECT_EQ(session_->reinitializeSession(), c.reinitialize);
        EXPECT_EQ(session_->lastResetTime.Ticks() != startTicks, c.decided);
        EXPECT_EQ(Session::GameStarting::ShownSplashScreen(), c.splash);
        EXPECT_TRUE(Logged(c.line));
        // Checked both ways: the rows with another line must not have sent a request to the
        // backend.
        EXPECT_EQ(Logged("HandleReset: request session data"),
                  std::string(c.line) == "HandleReset: request session data");

        // A second request right after the decision decides nothing more.
        session_->reinitializeSession(false);
        session_->HandleReset(true);
        // After a decision no time has passed since lastResetTime, so even a forced request is
        // held back. Where nothing was decided, the same guard still stands. No row expects a
        // restart without a decision, so this comes to false in each of them.
        EXPECT_EQ(session_->reinitializeSession(), !c.decided && c.reinitialize);
        Session::InFriendsGame(false);
        CirrantInternal::instance()->ClearOfflineMode();
        RmtStore::IsPurchasing = false;
    }
}

// This is the second half of a reset that asked the backend: the responder only looks at whether
// the "custom" entry holds anything. One element in the array is enough, even an empty dictionary,
// and so is one key in a dictionary.
TEST_F(SessionLifecycleTest, AnyStoredSessionInTheAnswerRestartsTheSession) {
    RunningGame(1234);
    auto one = std::make_shared<CirrantArray<CirrantObjectBase>>();
    one->addObject(std::make_shared<CirrantDictionary>());
    auto data = std::make_shared<CirrantDictionary>();
    data->addValue(std::make_shared<CirrantValue>(1), "datetime");
    struct Case {
        const char* name;
        std::shared_ptr<CirrantContext> answer;
        bool reinitialize;
    };
    const Case cases[] = {
        {"no context", nullptr, false},
        {"no custom entry", Answer(nullptr, 1234), false},
        {"no stored session", Answer(std::make_shared<CirrantArray<CirrantObjectBase>>(), 1234),
         false},
        {"an empty save", Answer(std::make_shared<CirrantDictionary>(), 1234), false},
        // The request asked only for newer saves, so the timestamp it sent is not compared.
        {"a newer session", Answer(one, 1234), true},
        {"a newer save", Answer(data, 1234), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one session, and a flag set by one answer would hide a missing one in the
        // next.
        session_->reinitializeSession(false);
        session_->OnTestContextResponder(c.answer);
        EXPECT_EQ(session_->reinitializeSession(), c.reinitialize);
    }
}

// Losing focus in one's own town saves the game and then goes through the reset. Coming back
// online saves and restarts, and coming back offline asks for "Sync" instead. In a friend's town
// losing focus does neither.
TEST_F(SessionLifecycleTest, FocusSavesWithTheStagedTimestampAndRestartsOrResyncsOnReturn) {
    struct Case {
        const char* name;
        bool focus;
        bool inFriendsGame;
        bool online;
        bool resyncing;
        int storeKind;  // 0 none, 1 purchases on, 2 purchases off
        // Expected:
        bool saved;
        bool reinitialize;
        bool syncRequested;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        // The save stores the staged timestamp, so the reset asks the backend first.
        {"focus lost", false, false, true, false, 0, true, false, false, "HandleReset: request session data"},
        {"focus lost in a friend's town", false, true, true, false, 0, false, false, false, ""},
        {"focus back online without a store", true, false, true, false, 0, true, true, false, "Are authorized"},
        {"focus back online, purchases on, not signed in", true, false, true, false, 1, true, true, false, "Are authorized"},
        {"focus back, purchases off", true, false, true, false, 2, false, false, false, ""},
        {"focus back offline", true, false, false, false, 0, false, false, true, ""},
        {"focus back offline while resyncing", true, false, false, true, 0, false, false, false, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture perCase;
        platform::FileSystem::DeleteDirectory(temp_.Join("cache"));
        session_ = std::make_unique<Session>();
        Game& game = RunningGame(0);
        if (c.storeKind != 0) game.store = std::make_shared<RmtStore>(c.storeKind == 1);
        // The stored time is absent at first, as RunningGame got 0. The save is what turns the
        // staged 777 into the stored one, so ReadTimestamp gives 777 after a save and -1 without
        // one.
        player_->SetStagedTimestamp(777);
        Session::InFriendsGame(c.inFriendsGame);
        session_->resyncConnection(c.resyncing);
        Online(c.online);
        // Past the 5 seconds, so that the time limit does not hold back the reset.
        clock_->Advance(6);

        session_->OnAppFocus(c.focus);
        EXPECT_EQ(GameSaved(), c.saved);
        EXPECT_EQ(player_->ReadTimestamp(), c.saved ? 777 : -1);
        EXPECT_EQ(session_->reinitializeSession(), c.reinitialize);
        const std::vector<Session::StateChangeRequest> queued = session_->QueuedStateChanges();
        // The request is read from the queue because nothing here processes state changes, so
        // "Sync" is asked for but not entered.
        EXPECT_EQ(!queued.empty() && queued.back().state == "Sync", c.syncRequested);
        // The flag keeps a second "Sync" from being queued: it is set along with the request, and
        // a session already resyncing offline makes no new one.
        EXPECT_EQ(session_->resyncConnection(), c.resyncing || c.syncRequested);
        EXPECT_TRUE(Logged(c.line));
        Session::InFriendsGame(false);
    }

    // Without a game, getting the focus back must leave the flag alone.
    session_->SetTheGame(nullptr);
    session_->reinitializeSession(false);
    session_->OnAppFocus(true);
    EXPECT_FALSE(session_->reinitializeSession());
}

// GameInitialized makes the timers on its first call with true and keeps them through later calls,
// while ClearUserState stops them and lets them go.
TEST_F(SessionLifecycleTest, TheGameStartsItsTimersOnceAndTheClearedUserStateDropsThem) {
    KXSettings::State settings = KXSettings::SaveState();
    settings.saveInterval = 60;
    KXSettings::RestoreState(settings);
    // RunningGame is not used here, since it would put timers on the session before
    // GameInitialized could make them.
    session_->SetTheGame(MakeGame(State()));
    session_->SetThePlayer(player_);

    session_->GameInitialized(true);
    EXPECT_TRUE(session_->gameInitialized);
    EXPECT_TRUE(session_->notifyOnDisconnect);
    // Own references keep both objects alive after ClearUserState has emptied the session's
    // pointers, so they can still be asked whether they run.
    std::shared_ptr<KXGamePersister> saver = session_->gameSaver;
    std::shared_ptr<KXTransactionMonitor> monitor = session_->transactionMonitor;
    ASSERT_NE(saver, nullptr);
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(saver->IsRunning());
    EXPECT_TRUE(monitor->IsRunning());
    // Statistics tracking is off: no tracker.
    EXPECT_EQ(session_->tracker, nullptr);

    // Not running keeps both timers; running again makes no second ones.
    session_->GameInitialized(false);
    EXPECT_FALSE(session_->gameInitialized);
    EXPECT_TRUE(saver->IsRunning());
    session_->GameInitialized(true);
    EXPECT_EQ(session_->gameSaver, saver);
    EXPECT_EQ(session_->transactionMonitor, monitor);

    // The save timer's tick asks its own session for the check.
    scheduler_->Advance(60'000);
    EXPECT_TRUE(session_->IsPatchingInProgress());

    // Stored only so that the null answer after ClearUserState shows it was dropped.
    session_->AddAsyncResponse("left", Value(1));
    session_->ClearUserState();
    EXPECT_FALSE(saver->IsRunning());
    EXPECT_FALSE(monitor->IsRunning());
    EXPECT_EQ(session_->gameSaver, nullptr);
    EXPECT_EQ(session_->transactionMonitor, nullptr);
    EXPECT_FALSE(session_->gameInitialized);
    EXPECT_EQ(session_->TheGame(), nullptr);
    EXPECT_EQ(session_->ThePlayer(), nullptr);
    EXPECT_TRUE(session_->CheckAsyncRequest("left").IsNull());
    EXPECT_TRUE(session_->CirrantEventList().empty());
}

// Clearing resets the store object as well as letting go of the game, because the store may be
// held elsewhere and its purchase flag is static.
TEST_F(SessionLifecycleTest, AClearedUserStateResetsTheStoreOfItsGame) {
    Game& game = RunningGame(0);
    game.store = std::make_shared<RmtStore>(true);
    game.store->receivedProductInfo = true;
    game.store->txProductId = "bundle";
    RmtStore::IsPurchasing = true;
    // Taken before the clearing, since the reference to the game may not be used afterwards.
    std::shared_ptr<RmtStore> store = game.store;
    session_->ClearUserState();
    EXPECT_FALSE(store->receivedProductInfo);
    EXPECT_FALSE(store->txProductId.has_value());
    EXPECT_FALSE(RmtStore::IsPurchasing);
}

// The setting is read when the game becomes initialised, so it has to be on before
// GameInitialized(true). Later calls only switch Paused on the same tracker.
TEST_F(SessionLifecycleTest, WithStatisticsOnTheTrackerIsMadeOnceAndPausedWhileTheGameIsNot) {
    platform::EngineHost host(std::make_shared<platform::FixedStepClock>(0.1));
    KXSettings::State settings = KXSettings::SaveState();
    settings.trackStatistics = true;
    KXSettings::RestoreState(settings);
    // RunningGame changes just the save interval in the settings it reads back, so trackStatistics
    // stays on.
    RunningGame(0);
    session_->GameInitialized(true);
    ASSERT_NE(session_->tracker, nullptr);
    std::shared_ptr<KXStatisticsTracker> tracker = session_->tracker;
    EXPECT_EQ(session_->statisticsTracker->name(), "statisticsTracker");
    EXPECT_EQ(tracker->TheSession(), session_.get());
    EXPECT_FALSE(tracker->Paused);
    session_->GameInitialized(false);
    EXPECT_TRUE(tracker->Paused);
    session_->GameInitialized(true);
    EXPECT_EQ(session_->tracker, tracker);
    EXPECT_FALSE(tracker->Paused);
}

// The user id travels from the context's "user_data" record to the player's folder, the analytics
// and the path of the server's ETag file. A null context logs an error and leaves the session
// without a player.
TEST_F(SessionLifecycleTest, SetupPlayerHandsTheResolvedUserToTheServerAndTheAnalytics) {
    session_->SetupPlayer(nullptr);
    EXPECT_NE(LogCapture::ErrorLog().find("MVUtils: SetupPlayer: Error: No Valid Context"),
              std::string::npos);
    EXPECT_EQ(session_->ThePlayer(), nullptr);

    auto record = std::make_shared<CirrantKnownAccounts::CirrantPlayerData>();
    record->userID = "u42";
    auto context = std::make_shared<CirrantContext>();
    context->addValue(record, "user_data");
    session_->SetupPlayer(context);
    ASSERT_NE(session_->ThePlayer(), nullptr);
    EXPECT_EQ(session_->ThePlayer()->PlayerFolder(), "u42");
    EXPECT_EQ(session_->Analytics->PlayerId(), "u42");
    EXPECT_EQ(session_->WebFileServer->ETagFile(), temp_.Join("cache/u42/lastETag"));
    EXPECT_TRUE(Logged("The player is logged in with playerId u42"));
}

// A web file server that keeps what it would send.
class KeptUploads : public KXWebFileServer {
  public:
    using KXWebFileServer::SaveGameData;
    // Overriding one overload hides the others of that name, which is why the class names them
    // again with a using declaration.
    void SaveGameData(const std::shared_ptr<CirrantDictionary>& gameData,
                      const std::shared_ptr<CirrantContext>& context) override {
        sent = gameData;
        // The parameter has the member's name, so this-> is needed to reach the member. Keeping
        // the context lets the test play the server's answer later.
        this->context = context;
    }
    std::shared_ptr<CirrantDictionary> sent;
    std::shared_ptr<CirrantContext> context;
};

// Follows the reset in two halves. DeleteGameData turns saving off and uploads the default town,
// but leaves the stored time and the session alone. Only the responder, called when the answer
// arrives, removes the stored time, sets the restart flag and queues "Sync".
TEST_F(SessionLifecycleTest, TheDebugResetUploadsTheDefaultTownAndRestartsThroughSync) {
    Game& game = RunningGame(1234);
    KeptUploads server;
    // Without the default town nothing goes up, and saving stays off.
    server.DeleteGameData(session_.get());
    EXPECT_FALSE(game.CanSave);
    EXPECT_EQ(server.context, nullptr);
    // A null session must be tolerated.
    server.DeleteGameData(nullptr);

    // Switched on again so that the second run can be seen to turn it off itself.
    game.CanSave = true;
    ASSERT_TRUE(platform::FileSystem::CreateDirectory(temp_.Join("content/Resources/Default")));
    ASSERT_TRUE(platform::FileSystem::WriteAllText(
        temp_.Join("content/Resources/Default/DefaultPark.json"), R"({"farm":{"level":1}})"));
    server.DeleteGameData(session_.get());
    EXPECT_FALSE(game.CanSave);
    ASSERT_NE(server.sent, nullptr);
    EXPECT_NE(server.sent->objectWithKey("farm"), nullptr);
    ASSERT_NE(server.context, nullptr);
    // Until the answer comes nothing restarts and the stored 1234 stays, so an upload without an
    // answer does not lose the save time.
    EXPECT_FALSE(session_->reinitializeSession());
    EXPECT_EQ(player_->ReadTimestamp(), 1234);

    // The server's answer: the stored save time goes and the session restarts through "Sync".
    server.context->ContextResponder()(server.context);
    EXPECT_EQ(player_->ReadTimestamp(), -1);
    EXPECT_TRUE(session_->reinitializeSession());
    const std::vector<Session::StateChangeRequest> queued = session_->QueuedStateChanges();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].state, "Sync");
    EXPECT_TRUE(queued[0].changeContext);
    // An answer whose context carries nothing must be handled without an exception.
    EXPECT_NO_THROW(KXWebFileServer::HandleGameReset(std::make_shared<CirrantContext>()));
}

// Unlike ClearUserState, this stops both timers but leaves them on the session, so the pointers
// can still be followed.
TEST_F(SessionLifecycleTest, StoppingTheBackgroundWorkSilencesTheTimersAndTheNativeSide) {
    RunningGame(0);
    session_->StopBackgroundWork();
    EXPECT_FALSE(session_->gameSaver->IsRunning());
    EXPECT_FALSE(session_->transactionMonitor->IsRunning());
    // Two full save intervals of 60 seconds, in which a running timer would have asked for the
    // patch check.
    scheduler_->Advance(120'000);
    EXPECT_FALSE(session_->IsPatchingInProgress());
    // The handler the constructor registered for this id is gone, so the message ends as one with
    // an unknown id.
    session_->onExternalMessage(R"({"requestId":"push_notification_action","data":{"id":"2"}})");
    EXPECT_TRUE(Logged("No handler found for id: push_notification_action"));
}

}  // namespace
}  // namespace town::test
