/*
 * Checks micro events from sheet row to saved game: date parsing, definitions, the active window,
 * closing and reopening, recorded actions, replay and loading. The fixture installs a fake clock,
 * loads a MicroEvents sheet and builds a Game whose manager reads that database. Game and fixture
 * share one state dictionary, so a test can start an event through the game and then read the
 * saved list directly. Tests load the sheet first, then call MakeGame, and only then Start or
 * Saved, since state_ is null until MakeGame fills it. Time moves only when a test sets the clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/StaticContentLoader.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gui/toolkit/widgets/KXTabbing.h"
#include "guidance/SessionActionManager.h"
#include "platform/services/FileSystem.h"
#include "quests/MicroEventActions.h"
#include "quests/MicroEventManager.h"
#include "quests/MicroEventMatcher.h"
#include "session/Session.h"
#include "support/DatabaseFixture.h"
#include "support/FakeClock.h"

namespace town::test {
namespace {

using platform::LogLevel;

constexpr int64_t kJan1 = 1577836800;  // 2020-01-01 00:00:00 UTC
// 1577923200. The sheet's Market event ends at 1577923199, so this is the first second outside its
// window.
constexpr int64_t kJan2 = kJan1 + 86400;

// Expects the text to hold a JSON object at the top level.
DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }
// Gives the exact JSON text, so a comparison checks key order and the absence of extra keys as
// well as the values.
std::string Text(const DictPtr& dict) { return Json::Write(Value(dict)); }

// Text without an offset is read as UTC, and a trailing Z changes nothing. One-digit months,
// impossible days, hour 24, an hour without minutes, a bare fraction dot and trailing blanks are
// all refused.
TEST(MicroEventDateTest, AcceptedFormsAreUtcSeconds) {
    struct Case {
        const char* text;
        // Empty when the text must be refused. This is distinct from 0, which is the valid result
        // for 1970-01-01.
        std::optional<int64_t> seconds;
    };
    // Offsets are seconds after kJan1: 10:30 is 10 * 3600 + 30 * 60 = 37800, and Feb 29 lies 31 +
    // 28 = 59 days on. Exact halves go to the even second: kJan1 is even, so 0.5 falls back to it,
    // while 1.5 rises from the odd kJan1 + 1 to kJan1 + 2. Anything above a half, such as 0.5001,
    // rounds up.
    const Case cases[] = {
        {"2020-01-01", kJan1},
        {"2020-01-01 10:30", kJan1 + 37800},
        {"2020-01-01 10:30:15", kJan1 + 37815},
        {"2020-01-01T10:30:15", kJan1 + 37815},
        {"2020-01-01T10:30:15Z", kJan1 + 37815},
        {"2020-01-01Z", kJan1},
        {"2020-01-01 00:00:00.4", kJan1},
        {"2020-01-01 00:00:00.6", kJan1 + 1},
        {"2020-01-01 00:00:00.5", kJan1},  // half to the even second
        {"2020-01-01 00:00:01.5", kJan1 + 2},
        {"2020-01-01 00:00:00.5001", kJan1 + 1},
        {"2020-02-29", kJan1 + 59 * 86400},
        {"1970-01-01", 0},
        {"", std::nullopt},
        {"2020-1-01", std::nullopt},
        {"2020-02-30", std::nullopt},
        {"2020-01-01 24:00", std::nullopt},
        {"2020-01-01 10", std::nullopt},
        {"2020-01-01 10:30:15.", std::nullopt},
        {"2020-01-01 10:30 ", std::nullopt},
        {"01/01/2020", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MicroEventManager::ParseDate(c.text), c.seconds);
    }
}

// Supplies the clock, player and sheet helpers. Games are locals of the test bodies, so the
// fixture's loader, player and clock outlive them.
class MicroEventTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        platform::Clock::SetSource(clock_);
        // One hour into Jan 1, inside the window of both sheet events, so a test that never moves
        // the clock sees them open.
        clock_->SetUnixSeconds(kJan1 + 3600);
        // Points the persistent data path into the test's temporary directory, keeping cached
        // files out of other tests' way.
        MVUtils::ApplicationPersistentDataPath = temp_.Join("cache");
        player_ = std::make_shared<Player>("p1");
    }
    void TearDown() override {
        // The clock source is static state that outlives the fixture, so it is given up here;
        // otherwise a later test could still read this test's time.
        platform::Clock::SetSource(nullptr);
        DatabaseFixture::TearDown();
    }

    // Rows "key,id,did,name,start,end,closed,dialog".
    void AddEvents(const std::vector<std::string>& rows) {
        // Column names come first, then a line with a single dash, then the data rows. The names
        // must stay in the order in which the callers write their values.
        std::string text =
            "s_key,i_id,i_did,s_name,s_start date,s_end date,i_closed event,"
            "i_closing dialog sequence\n-\n";
        for (const std::string& row : rows) text += row + "\n";
        AddSheet("MicroEvents", text);
        // A failed ASSERT_TRUE returns from this helper only; the calling test runs on, so its
        // later failures may just follow from a load that did not work.
        ASSERT_TRUE(Load());
    }

    // The fixture sheet: a normal event 1 and a closed-type event 2, both open on Jan 1 only.
    void TwoEvents() {
        AddSheet("MicroEvents",
                 *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                                    "/tests/quests/fixtures/MicroEvents.csv"));
        ASSERT_TRUE(Load());
    }

    // Puts a new dictionary into state_ on each call, so Saved and direct edits of state_ concern
    // the game made last.
    std::unique_ptr<Game> MakeGame() {
        // The empty micro_events list is what started events are appended to.
        state_ = Dict(
            R"({"farm":{"resources":[],"buildings":[],"micro_events":[]},"playtime":{"level":1,"wts_start":0,)"
            R"("last":0,"time_at":0}})");
        // An empty action list, so the new game has nothing to replay and starts from state_ as
        // written above.
        auto buffer = std::make_unique<PersistedActionBuffer>(*player_, std::vector<DictPtr>{});
        auto game = std::make_unique<Game>(nullptr, state_, player_, loader_, std::move(buffer),
                                           nullptr, false);
        // Set after construction, from db_, so the game's definitions are those of the sheet this
        // test loaded.
        game->microEventManager = std::make_shared<MicroEventManager>(db_);
        return game;
    }

    // Starts an event as the guidance step does: add, then record.
    void Start(Game& game, int32_t did) {
        // The start time is fixed at kJan1 whatever the clock says, which is why saved entries
        // show 1577836800 in tests that move the time.
        auto event = std::make_shared<MicroEvent>(&game, did, kJan1);
        game.microEventManager->AddMicroEvent(&game, event, false);
        // Adding puts the event in the manager; this record is what writes its entry to the saved
        // list. Tests that compare Saved() need both steps.
        game.ModifyGameState(std::make_shared<MicroEventStartAction>(event));
    }

    // The saved list as text. Entries stand in the order the events were started.
    std::string Saved() const {
        return Json::Write(state_->Get("farm").AsDictionary()->Get("micro_events"));
    }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    StaticContentLoader loader_;
    std::shared_ptr<Player> player_;
    // The dictionary handed to the latest game, not a snapshot: recorded actions show up here at
    // once.
    DictPtr state_;
};

// Five rows give two definitions. Did 5 and did 6 are accepted, the second row for did 5 collides,
// and the rows keyed "x" and "07" are skipped, which shows that a key must be a plain number
// without a leading zero.
TEST_F(MicroEventTest, SheetRowsBecomeDefinitions) {
    AddEvents({"0,0,5,Fair,2020-01-01,2020-01-02,1,70", "2,2,6,Market,2020-01-01 12:00,bad,2,71",
               "3,3,5,Again,2020-01-01,2020-01-02,0,72", "x,0,8,Odd,2020-01-01,2020-01-02,0,0",
               "07,0,9,Padded,2020-01-01,2020-01-02,0,0"});
    MicroEventManager manager(db_);
    ASSERT_EQ(manager.Definitions().size(), 2u);
    // The name is still Fair, not Again: on a duplicate did the first row stays.
    EXPECT_EQ(Text(manager.GetMicroEventData(5, false)->ToDict()),
              R"({"did":5,"name":"Fair","closed_event":true,"start_date":1577836800,)"
              R"("end_date":1577923200,"close_dialog_sequence_did":70})");
    const auto market = manager.GetMicroEventData(6, false);
    EXPECT_FALSE(market->m_bClosedEvent());  // only 1 makes a closed-type event
    EXPECT_EQ(market->m_lStartDate(), kJan1 + 43200);
    // An end date that cannot be parsed is logged and becomes 0; the row itself is kept.
    EXPECT_EQ(market->m_lEndDate(), 0);
    EXPECT_EQ(Text(market->GetInvariableData()), R"({"did":6})");
    // The order is part of the check. The key 07 is reported before x although the sheet lists x
    // first.
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "MicroEventManager | cannot parse end date for micro event DID: 6",
                  "Micro Event Collision! DID: 5", "MicroEvents: skipped row key 07",
                  "MicroEvents: skipped row key x"}));
    // A did without a definition gives null and no exception.
    EXPECT_EQ(manager.GetMicroEventData(7, false), nullptr);

    // No sheet: no definitions, and nothing logged.
    log_.ClearLines();
    // The braces matter: with DatabaseManager() in their place the line would declare a function,
    // not an object.
    MicroEventManager empty(DatabaseManager{});
    EXPECT_TRUE(empty.Definitions().empty());
    EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
}

// Before a start the sheet's dates decide. Once an event runs, its own state decides, so passing
// the end date is not enough to make it inactive.
TEST_F(MicroEventTest, ActiveInsideTheWindowUntilStartedThenByTheRunningEvent) {
    TwoEvents();
    auto game = MakeGame();
    MicroEventManager& manager = *game->microEventManager;
    struct Case {
        int64_t now;
        bool active;
    };
    // Both ends are inclusive: kJan1 and kJan2 - 1 are active, one second before or after is not.
    const Case window[] = {{kJan1 - 1, false}, {kJan1, true}, {kJan2 - 1, true}, {kJan2, false}};
    for (const Case& c : window) {
        clock_->SetUnixSeconds(c.now);
        EXPECT_EQ(manager.IsMicroEventActive(1), c.active) << c.now;
    }
    EXPECT_FALSE(manager.IsMicroEventActive(99));
    // The cast selects the overload that takes an event pointer; a null event counts as not
    // active.
    EXPECT_FALSE(MicroEventManager::IsMicroEventActive(static_cast<const MicroEvent*>(nullptr)));

    // A running normal event stays active after its end; a closed-type one until it closes.
    Start(*game, 1);
    Start(*game, 2);
    // 100 seconds after the window. Event 2 is still active at this point because nothing has
    // closed it yet; the clock alone does not.
    clock_->SetUnixSeconds(kJan2 + 100);
    EXPECT_TRUE(manager.IsMicroEventActive(1));
    EXPECT_TRUE(manager.IsMicroEventActive(2));
    // This check closes event 2, whose type is closed, and passes over the normal event 1.
    manager.UpdateClosedTypeEvents(*game);
    EXPECT_TRUE(manager.IsMicroEventActive(1));
    EXPECT_FALSE(manager.IsMicroEventActive(2));
    // With true as second argument the lookup hands out the running event's own data object, so
    // pointers are compared and not contents.
    EXPECT_EQ(manager.GetMicroEventData(2, true), manager.GetMicroEvent(2)->m_pMicroEventData);
}

// The tabbed dialogs ask the session's game, through the start-up hook, about a tab's event.
TEST_F(MicroEventTest, TabbedDialogsSeeTheSessionsRunningEvent) {
    TwoEvents();
    std::shared_ptr<Game> game = MakeGame();
    Session session;
    const auto& ask = KXTabbing::Hooks::RunningMicroEvent;
    // Asserted first because every check below goes through this hook; the test does not install
    // it itself.
    ASSERT_TRUE(ask);
    EXPECT_FALSE(ask(session, 1).has_value());  // no game
    session.SetTheGame(game);
    EXPECT_FALSE(ask(session, 1).has_value());  // not running
    Start(*game, 1);
    Start(*game, 2);
    // Set directly on the running event: a nonzero completion time is what the hook reports as
    // completed, and it leaves the event active.
    game->microEventManager->GetMicroEvent(1)->m_ulCompleteTime = kJan1 + 10;
    // The clock is still inside the window, so this flag alone makes event 2 inactive.
    game->microEventManager->GetMicroEvent(2)->m_bIsClosed = true;
    ASSERT_TRUE(ask(session, 1).has_value());
    EXPECT_TRUE(ask(session, 1)->active);
    EXPECT_TRUE(ask(session, 1)->completed);
    EXPECT_FALSE(ask(session, 2)->active);
    EXPECT_FALSE(ask(session, 2)->completed);
}

// Covers the four pairings of closed flag and time. An action is recorded only where the flag
// disagrees with the window: open after the end closes, closed inside the window reopens.
TEST_F(MicroEventTest, ClosedTypeCheckClosesReopensOrLeavesAlone) {
    TwoEvents();
    struct Case {
        bool closed;
        int64_t now;
        bool closedAfter;
        // Type of the trigger the check leaves behind, compared against the one present before it
        // ran.
        const char* lastTrigger;  // "" when nothing was recorded
    };
    const Case cases[] = {
        {false, kJan2 + 5, true, "MicroEventCloseAction"},
        {true, kJan1 + 5, false, "MicroEventOpenAction"},
        {true, kJan2 + 5, true, ""},
        {false, kJan1 + 5, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        // A fresh game and saved list for each case, so no flag or trigger carries over.
        auto game = MakeGame();
        Start(*game, 1);
        Start(*game, 2);
        game->microEventManager->GetMicroEvent(2)->m_bIsClosed = c.closed;
        // The saved entry needs the same flag as the running event, since Start wrote false to it.
        // Index 1 is event 2 because it was started second.
        state_->Get("farm")
            .AsDictionary()
            ->Get("micro_events")
            .AsList()
            ->Get(1)
            .AsDictionary()
            ->Set("closed", c.closed);
        clock_->SetUnixSeconds(c.now);
        // The last thing recorded so far is a start, so an open or close shows up as a different
        // type, and an unchanged type means nothing was recorded.
        const std::string before = game->sessionActionManager->LastTrigger()->Type();
        game->microEventManager->UpdateClosedTypeEvents(*game);
        EXPECT_EQ(game->microEventManager->GetMicroEvent(2)->m_bIsClosed, c.closedAfter);
        EXPECT_FALSE(game->microEventManager->GetMicroEvent(1)->m_bIsClosed);  // normal event
        const std::string after = game->sessionActionManager->LastTrigger()->Type();
        EXPECT_EQ(after == before ? "" : after, std::string(c.lastTrigger));
        // Compares the whole list, which also proves that the entry of the normal event was left
        // untouched.
        EXPECT_EQ(Saved(), R"([{"did":1,"start_time":1577836800,"closed":false},)"
                           R"({"did":2,"start_time":1577836800,"closed":)" +
                               std::string(c.closedAfter ? "true" : "false") + "}]");
    }
}

// Two times are at work: the engine time decides whether a check is due, the clock decides what
// the check finds.
TEST_F(MicroEventTest, TheCheckRunsAtOnceThenOnlyAfterMoreThanTheWait) {
    TwoEvents();
    auto game = MakeGame();
    Start(*game, 2);
    MicroEvent& event = *game->microEventManager->GetMicroEvent(2);
    struct Step {
        int64_t now;
        double engineTime;
        bool closedAfter;
    };
    // Each step puts the window the other way, so a check shows as a flip.
    const Step steps[] = {
        {kJan2 + 1, 0.0, true},       // the first call checks, at engine time 0 too
        {kJan1 + 1, 300.0, true},     // exactly the wait: no check
        {kJan1 + 1, 300.001, false},  // more than the wait
        {kJan2 + 1, 600.0, false},   {kJan2 + 1, 600.002, true},
    };
    for (const Step& s : steps) {
        clock_->SetUnixSeconds(s.now);
        game->microEventManager->OnUpdate(*game, s.engineTime);
        EXPECT_EQ(event.m_bIsClosed, s.closedAfter) << s.engineTime;
    }
}

// Takes the four record types through writing, reading back, their triggers and Confirm on a saved
// state.
TEST_F(MicroEventTest, RecordsWriteReadConfirmAndTrigger) {
    TwoEvents();
    auto game = MakeGame();
    auto event = std::make_shared<MicroEvent>(game.get(), 1, 1000);
    struct Case {
        std::shared_ptr<MicroEventAction> record;
        const char* code;
        const char* trigger;
        // Start and complete triggers carry the did; open and close triggers have empty data.
        bool carriesDid;
    };
    const Case cases[] = {
        {std::make_shared<MicroEventStartAction>(event), "msa", "MicroEventStartAction", true},
        {std::make_shared<MicroEventCompleteAction>(event), "mca", "MicroEventCompleteAction",
         true},
        {std::make_shared<MicroEventOpenAction>(event), "moa", "MicroEventOpenAction", false},
        {std::make_shared<MicroEventCloseAction>(event), "mcla", "MicroEventCloseAction", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string json = Text(c.record->ToDict());
        EXPECT_EQ(json,
                  std::string(R"({"ts":0,"type":")") + c.code +
                      R"(","target":"00000000-0000-0000-0000-000000000000","tag":null,)"
                      R"("micro_event_invariable":{"did":1,"start_time":1000,"closed":false}})");
        // FromDict picks the class from the "type" code, so a changed code would make stored
        // records unreadable.
        auto read = std::dynamic_pointer_cast<MicroEventAction>(
            PersistedActionBuffer::PersistedAction::FromDict(Dict(json)));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Type(), c.code);
        EXPECT_EQ(Text(read->Event()->GetInvariableData()), Text(event->GetInvariableData()));
        EXPECT_FALSE(read->IsUserInitiated());
        const TriggerPtr trigger = c.record->CreateTrigger(Dictionary::Create());
        EXPECT_EQ(trigger->Type(), c.trigger);
        EXPECT_EQ(Text(trigger->Data()), c.carriesDid ? R"({"micro_event_id":1})" : "{}");
    }

    // Confirm: start appends once, the others change the entry with the did in place.
    DictPtr state = Dict(R"({"farm":{"micro_events":[{"did":9,"start_time":1,"closed":true}]}})");
    // All calls work on the same state, so every expectation below builds on the one before and
    // the order of the calls must stay.
    const auto confirm = [&](const std::shared_ptr<MicroEventAction>& record) {
        record->Confirm(state);
        return Json::Write(state->Get("farm").AsDictionary()->Get("micro_events"));
    };
    const std::string other = R"({"did":9,"start_time":1,"closed":true},)";
    EXPECT_EQ(confirm(cases[0].record),
              "[" + other + R"({"did":1,"start_time":1000,"closed":false}])");
    EXPECT_EQ(confirm(cases[0].record),  // a replayed start appends nothing
              "[" + other + R"({"did":1,"start_time":1000,"closed":false}])");
    // Set after the records were built. The complete record still writes 2000, because it refers
    // to this event and reads the time when it confirms.
    event->m_ulCompleteTime = 2000;
    EXPECT_EQ(confirm(cases[1].record),
              "[" + other + R"({"did":1,"start_time":1000,"closed":false,"complete_time":2000}])");
    // Index 3 is the close record and index 2 the open one. The written flag follows from the kind
    // of record; the test never sets it on the event.
    EXPECT_EQ(confirm(cases[3].record),
              "[" + other + R"({"did":1,"start_time":1000,"closed":true,"complete_time":2000}])");
    EXPECT_EQ(confirm(cases[2].record),
              "[" + other + R"({"did":1,"start_time":1000,"closed":false,"complete_time":2000}])");
    EXPECT_TRUE(state->Get("farm").AsDictionary()->ContainsKey("last_action"));
    // No entry with the did: only "last_action".
    DictPtr bare = Dict(R"({"farm":{"micro_events":[]}})");
    cases[2].record->Confirm(bare);
    EXPECT_EQ(Text(bare), R"({"farm":{"micro_events":[],"last_action":null}})");
}

TEST_F(MicroEventTest, ReplayedRecordsChangeTheRunningEvent) {
    TwoEvents();
    auto game = MakeGame();
    // Built without a game, so the event has only its saved keys; the definition is looked up when
    // the start is applied.
    auto saved = std::make_shared<MicroEvent>(
        nullptr, Dict(R"({"did":2,"start_time":5,"closed":false})"), true);
    MicroEventStartAction(saved).Apply(*game, 0);
    // Kept across the calls below, so close, open and complete must change the event the manager
    // already holds and not put another in its place.
    auto running = game->microEventManager->GetMicroEvent(2);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->m_pMicroEventData->m_sName(), "Market");  // merged with the definition
    MicroEventCloseAction(saved).Apply(*game, 0);
    EXPECT_TRUE(running->m_bIsClosed);
    MicroEventOpenAction(saved).Apply(*game, 0);
    EXPECT_FALSE(running->m_bIsClosed);
    // The completion time comes from the record's event, not from the clock.
    saved->m_ulCompleteTime = 77;
    MicroEventCompleteAction(saved).Apply(*game, 0);
    EXPECT_EQ(running->m_ulCompleteTime, 77u);

    // A replayed start of a did the content no longer has keeps the saved keys.
    auto unknown = std::make_shared<MicroEvent>(
        nullptr, Dict(R"({"did":9,"start_time":5,"closed":false})"), true);
    MicroEventStartAction(unknown).Apply(*game, 0);
    ASSERT_NE(game->microEventManager->GetMicroEvent(9), nullptr);
    EXPECT_NE(game->microEventManager->GetMicroEvent(9)->m_pMicroEventData, nullptr);

    // A start of a did already running keeps the first event and says so.
    MicroEventStartAction(saved).Apply(*game, 0);
    EXPECT_EQ(game->microEventManager->GetMicroEvent(2), running);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Micro event 2 is already running"));
}

// The third constructor argument and the presence of a game decide what becomes of an event whose
// did has no row in the sheet.
TEST_F(MicroEventTest, SavedFormsReadWithOrWithoutTheirDefinition) {
    TwoEvents();
    auto game = MakeGame();
    // A complete_time of null is accepted and reads as not completed.
    const DictPtr saved = Dict(R"({"did":2,"start_time":5,"closed":true,"complete_time":null})");
    MicroEvent merged(game.get(), saved, false);
    EXPECT_EQ(Text(merged.m_pMicroEventData->ToDict()),
              R"({"did":2,"name":"Market","closed_event":true,"start_date":1577836800,)"
              R"("end_date":1577923199,"close_dialog_sequence_did":71})");
    EXPECT_FALSE(merged.IsCompleted());
    EXPECT_FALSE(merged.IsActive());  // closed-type and closed

    const DictPtr unknown = Dict(R"({"did":8,"start_time":5,"closed":true,"complete_time":9})");
    // With the flag set, a missing row gives a definition that holds the saved did and defaults
    // for the rest.
    MicroEvent kept(game.get(), unknown, true);
    EXPECT_EQ(Text(kept.m_pMicroEventData->ToDict()),
              R"({"did":8,"name":"","closed_event":false,"start_date":0,"end_date":0,)"
              R"("close_dialog_sequence_did":0})");
    // The saved flag is true, but the default definition is not of the closed type, so the flag
    // does not make the event inactive.
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Text(kept.GetInvariableData()),
              R"({"did":8,"start_time":5,"closed":true,"complete_time":9})");
    // Loaded without the flag, an event whose row is gone still keeps its saved keys, and warns.
    log_.ClearLines();
    MicroEvent orphan(game.get(), unknown, false);
    ASSERT_NE(orphan.m_pMicroEventData, nullptr);
    EXPECT_EQ(orphan.m_pMicroEventData->m_nDID(), 8);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning,
                              "Micro event 8 has no definition; keeping its saved keys"));
    // With neither a game to ask nor the flag, the event is left without a definition.
    EXPECT_EQ(MicroEvent(nullptr, unknown, false).m_pMicroEventData, nullptr);

    // did, start_time and closed are required, and lacking one of them throws. complete_time may
    // be absent.
    for (const char* missing : {R"({"start_time":5,"closed":true})", R"({"did":2,"closed":true})",
                                R"({"did":2,"start_time":5})"})
        EXPECT_THROW(MicroEvent(game.get(), Dict(missing), true), KeyNotFoundException) << missing;
}

TEST_F(MicroEventTest, TheMatcherNamesItsEvent) {
    TwoEvents();
    auto game = MakeGame();
    // The id is given as text here, yet it matches the number 2 in the trigger data below.
    auto matcher = MicroEventMatcher::FromDict(Dict(R"({"micro_event_id":"2"})"));
    EXPECT_EQ(matcher->DescribeSubject(game.get()), "Market");
    // The name needs a game to look it up; without one the did is shown instead.
    EXPECT_EQ(matcher->DescribeSubject(nullptr), "did 2");
    EXPECT_EQ(matcher->MatchAmount(nullptr, Dict(R"({"micro_event_id":2})")), 1u);
    EXPECT_EQ(matcher->MatchAmount(nullptr, Dict(R"({"micro_event_id":3})")), 0u);
}

}  // namespace
}  // namespace town::test
