/*
 * Exercises the quest manager from loading quest files to starting, completing and failing quests.
 * Most tests load a JSON fixture into a fresh manager, activate it, send triggers, and compare the
 * quest sets and the ordered action records with expected values. The manager shares one bare game
 * with the action buffer and trigger router, so records left by an earlier step stay visible until
 * the buffer is flushed. The quest paths and generated-quest settings are static, and must be set
 * before the call that reads them. The last test loads a saved game through a test town instead.
 */
#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "quests/ConditionFixture.h"
#include "quests/MicroEvent.h"
#include "quests/Quest.h"
#include "quests/QuestAction.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "quests/QuestTemplate.h"
#include "services/store/Config.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

// The path is rooted at the TOWN_SOURCE_DIR macro, so it does not depend on the directory the
// tests are started from.
std::string Fixture(const std::string& name) {
    return std::string(TOWN_SOURCE_DIR) + "/tests/quests/fixtures/" + name;
}

// A state of the condition hydrated as met once by its id.
std::unique_ptr<ConditionState> Passed(const ConditionPtr& condition, uint32_t id) {
    auto state = std::make_unique<ConditionState>(condition);
    // The vector arguments are a count and a value, so id 2 gives the one-element list [2], not
    // [1, 2].
    state->Hydrate(ConditionalProgress(std::make_shared<std::vector<uint32_t>>(1, id)), nullptr);
    // Checked here so that a wrong id shows up at its source and not as a quest that fails to
    // move. It has to be an EXPECT, because a gtest ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_EQ(state->Examine(), ConditionResult::PASS);
    return state;
}

// The constructor takes no arguments and reads Config::QUESTS_PATH, so the paths must be assigned
// first. It throws when a file cannot be read, and the static paths then keep the new value.
std::unique_ptr<QuestManager> ManagerOf(std::vector<std::string> files) {
    Config::QUESTS_PATH = std::move(files);
    return std::make_unique<QuestManager>();
}

// A bare game whose trigger router hands every trigger to a quest manager of the fixture
// files, then to a recorder; with the action file on, records are kept in order.
class QuestManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The persistent path is redirected to the temporary folder before the player and its
        // cache directory are made.
        MVUtils::ApplicationPersistentDataPath = temp_.Join("cache");
        player_ = std::make_shared<Player>("p1");
        platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + "p1");
        StaticStateGuard::UseActionFile(true);
        game_.gameState = Dict(R"({"farm":{"quests":[]}})");
        // Starts from an empty list, so whatever Recorded() returns was made during the test.
        game_.actionBuffer =
            std::make_unique<PersistedActionBuffer>(*player_, std::vector<DictPtr>{});
    }

    // Replaces the manager in the fixture, the game and the router together, so a test can call it
    // once per table case. A reference from an earlier call must not be used after the next one.
    // The game, its action buffer and the recorder carry over between calls.
    QuestManager& Load(const std::vector<std::string>& files) {
        Config::QUESTS_PATH = files;
        manager_ = std::make_shared<QuestManager>();
        game_.questManager = manager_;
        // The order matters: the manager handles a trigger completely before the recorder notes
        // its type. Triggers routed from inside the manager are therefore recorded ahead of the
        // one that caused them.
        game_.triggerRouter->Observers() = {manager_, recorder_};
        return *manager_;
    }

    // Each record's code and quest did, in recording order.
    std::vector<std::string> Recorded() {
        std::vector<std::string> codes;
        // Gives entries such as "qp 100". The reference cast throws std::bad_cast if a record is
        // not a QuestAction, so a foreign record fails the test instead of being skipped.
        for (const auto& action : game_.actionBuffer->GetAllUnackedActions())
            codes.push_back(action->Type() + " " +
                            std::to_string(dynamic_cast<QuestAction&>(*action).QuestId()));
        return codes;
    }

    // Members are destroyed in reverse order, so the recorder, manager and game go before the
    // temporary folder, the log capture and this guard. Keep the guard first.
    StaticStateGuard guard_;
    LogCapture log_;
    TempFolder temp_;
    std::shared_ptr<Player> player_;
    Game game_;
    std::shared_ptr<QuestManager> manager_;
    // One recorder serves the whole test and its list keeps growing, so a test that compares types
    // clears it after the setup steps.
    std::shared_ptr<TriggerTypeRecorder> recorder_ = std::make_shared<TriggerTypeRecorder>();
};

TEST_F(QuestManagerTest, AQuestFileYieldsDefinitionsTemplatesAndLogsOtherTypes) {
    const std::string path = Fixture("mixed_types.json");
    QuestManager& manager = Load({path});
    // The unknown type in the file is logged rather than thrown, and the definition and the
    // template from the same file are still kept.
    EXPECT_EQ(manager.QuestDefinitionList().size(), 1u);
    EXPECT_NE(manager.GetQuest(7), nullptr);
    EXPECT_EQ(manager.RandomQuestTemplateList().size(), 1u);
    EXPECT_NE(manager.GetRandomQuestTemplate(), nullptr);
    EXPECT_EQ(
        LogCapture::ErrorLog().find("Quest Manager found unexpected file type in Quests: foo in " +
                                    path) != std::string::npos,
        true)
        << LogCapture::ErrorLog();
    EXPECT_NE(LogCapture::ErrorLog().find("Quest Manager cannot process file: " + path),
              std::string::npos);
    // Loading alone does not activate the manager; that takes a call to Activate.
    EXPECT_FALSE(manager.IsActive());
}

TEST_F(QuestManagerTest, AFileThatCannotBeReadStopsTheLoadNamingTheFileAndQuest) {
    struct Case {
        const char* file;
        std::string message;
    };
    const Case cases[] = {
        {"not_a_list.json", "Quest file " + Fixture("not_a_list.json") +
                                " does not hold a list of quests but an object"},
        {"bad_quest.json", "Quest file " + Fixture("bad_quest.json") + ", quest 55: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            ManagerOf({Fixture(c.file)});
            // Reached only if the constructor did not throw; without it a successful load would
            // pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const Exception& error) {
            // rfind with position 0 matches only at the start, which makes this a prefix test. The
            // message for quest 55 goes on with the cause after the colon, and that part is left
            // open here.
            EXPECT_EQ(error.Message().rfind(c.message, 0), 0u) << error.Message();
        }
    }
    // The missing key keeps its kind.
    EXPECT_THROW(ManagerOf({Fixture("bad_quest.json")}), KeyNotFoundException);
}

TEST_F(QuestManagerTest, GeneratedQuestIdsAreGatedByTheirSetting) {
    struct Case {
        uint32_t did;
        bool random, autoQuests;
        bool kept;
    };
    // The rows pin the edges of two ranges. Ids 400000 to 500000 follow the random setting: 500000
    // is dropped although autoQuests is on. Ids 500001 to 600000 follow the auto setting: 500001
    // is dropped when only random is on. The neighbours 399999 and 600001 are kept with both off.
    const Case cases[] = {
        {450000, false, true, false}, {400000, false, true, false}, {500000, false, true, false},
        {500001, false, true, true},  {450000, true, true, true},   {500001, true, false, false},
        {600000, true, false, false}, {600001, false, false, true}, {399999, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.did);
        // A new manager for each case, since 450000 and 500001 occur twice and must not find the
        // definition added earlier.
        QuestManager& manager = Load({});
        // Changes a copy of the current state and puts it back, so the other settings keep their
        // values. The gate is read when a definition is added, so setting it after Load is early
        // enough.
        KXSettings::State settings = KXSettings::SaveState();
        settings.enableRandomQuests = c.random;
        settings.enableAutoQuests = c.autoQuests;
        KXSettings::RestoreState(settings);
        auto definition = QuestDefinition::FromDict(
            Dict(R"({"did":)" + std::to_string(c.did) + R"(,"dialog_package_did":1,
                "start":{"conditions":{"type":"constant","id":1,"value":1}},
                "end":{"conditions":{"type":"button_tap","id":2}},"reward":null})"));
        const size_t before = manager.QuestList().size();
        // A gated definition is refused with a null result, and leaves neither a definition nor a
        // quest behind.
        EXPECT_EQ(manager.AddQuestDefinition(definition) != nullptr, c.kept);
        EXPECT_EQ(manager.GetQuestDefinition(c.did) != nullptr, c.kept);
        EXPECT_EQ(manager.QuestList().size(), before + (c.kept ? 1 : 0));
    }
}

TEST_F(QuestManagerTest, RegisteredQuestsEnterTheSetsByTheirTimes) {
    struct Case {
        const char* saved;
        bool activated, completed, deactivatedCompleted, stored;
    };
    // A start time alone makes quest 102 active, while a completion time as well moves it to the
    // completed set only. With neither it is stored but in no set.
    const Case cases[] = {
        {R"({"did":102,"conditions":{"met_start_condition_ids":[1]},"start_time":5})", true, false,
         false, true},
        {R"({"did":102,"conditions":{"met_start_condition_ids":[1]},"start_time":5,
             "completion_time":9})",
         false, true, false, true},
        {R"({"did":102,"conditions":{"met_start_condition_ids":[]}})", false, false, false, true},
        // No definition: only a completed one is remembered, as deactivated-completed.
        {R"({"did":900,"conditions":{"met_start_condition_ids":[]},"completion_time":9})", false,
         false, true, false},
        {R"({"did":900,"conditions":{"met_start_condition_ids":[]},"start_time":9})", false, false,
         false, false},
        // A quest of a micro event that is not running is not registered.
        {R"({"did":104,"conditions":{"met_start_condition_ids":[1]},"start_time":5})", false, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        QuestManager& manager = Load({Fixture("chain.json")});
        auto quest = Quest::FromDict(Dict(c.saved));
        const uint32_t did = quest->Did();
        // Kept only to compare identity below. The quest itself is moved into RegisterQuest, which
        // does not store every quest, so this pointer must not be dereferenced afterwards.
        const Quest* saved = quest.get();
        manager.RegisterQuest(game_, std::move(quest));
        EXPECT_EQ(manager.IsQuestActivated(did), c.activated);
        EXPECT_EQ(manager.CompletedQuestDids().Contains(did), c.completed);
        EXPECT_EQ(manager.DeactivatedCompletedQuestDids().Contains(did), c.deactivatedCompleted);
        // A quest counts as completed when it is in either of the two completed sets.
        EXPECT_EQ(manager.IsQuestCompleted(did), c.completed || c.deactivatedCompleted);
        // Stored means that GetQuest returns this very object, not merely some quest with the same
        // id. Quest 104 has a record from the content file, yet the saved one does not replace it.
        EXPECT_EQ(manager.GetQuest(did) == saved, c.stored);
    }
    // The content record of the micro-event quest stays fresh.
    EXPECT_EQ(manager_->GetQuest(104)->StartTime(), std::nullopt);
}

TEST(QuestManagerEndResultsTest, ChunkResultsCombine) {
    using R = ConditionResult;
    struct Case {
        std::vector<R> results;
        R combined;
    };
    // FAIL wins wherever it stands. Between two unresolved results the later one stands, so
    // UNDECIDED then UNINITIALIZED gives UNINITIALIZED, and the reverse order gives UNDECIDED. An
    // empty list gives PASS.
    const Case cases[] = {
        {{R::PASS, R::UNDECIDED, R::FAIL}, R::FAIL},
        {{R::FAIL, R::UNDECIDED}, R::FAIL},
        {{R::UNDECIDED, R::UNINITIALIZED}, R::UNINITIALIZED},
        {{R::UNINITIALIZED, R::PASS, R::UNDECIDED}, R::UNDECIDED},
        {{R::PASS, R::PASS}, R::PASS},
        {{}, R::PASS},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestManager::CombineEndResults(c.results), c.combined)
            << ConditionResultName(c.combined);
}

TEST_F(QuestManagerTest, NothingHappensUntilActivatedThenPassingStartsBegin) {
    QuestManager& manager = Load({Fixture("chain.json")});
    // Before activation a trigger is ignored altogether: no quest starts and nothing is recorded.
    manager.ProcessTrigger(Tap("a"), game_);
    EXPECT_EQ(manager.GetNumberOfActiveQuests(), 0);
    EXPECT_TRUE(Recorded().empty());

    manager.Activate(game_);
    EXPECT_TRUE(manager.IsActive());
    // Constant starts pass on the first routed trigger; the micro-event quest waits.
    EXPECT_EQ(
        std::vector<uint32_t>(manager.ActiveQuestDids().begin(), manager.ActiveQuestDids().end()),
        (std::vector<uint32_t>{100, 101}));
    // Quests whose start passes at load record their progress first, each in table order; the
    // start records go through the game's change function, which a game without a world does
    // not log.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"qp 100", "qp 101"}));
    EXPECT_TRUE(manager.GetQuest(100)->StartTime().has_value());
    // Counted after the first activation, so that a second start would show as growth.
    const size_t records = Recorded().size();
    manager.Activate(game_);  // once only
    EXPECT_EQ(Recorded().size(), records);
}

TEST_F(QuestManagerTest, ACompletionThatSatisfiesAnotherQuestCompletesItInTheSameCall) {
    QuestManager& manager = Load({Fixture("chain.json")});
    manager.Activate(game_);
    // Removes the progress records left by activation; otherwise they would stand ahead of those
    // the tap causes.
    game_.actionBuffer->Flush();
    recorder_->types.clear();

    // The tap completes quest 100. Its completion trigger reaches the manager before the recorder,
    // and that inner pass completes 101. So the first QuestCompleteAction in the types belongs to
    // 101 and the second to 100, with the tap itself last.
    game_.triggerRouter->RouteTrigger(Tap("a"), game_);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"qp 100", "qc 100", "qp 101", "qc 101"}));
    EXPECT_TRUE(manager.IsQuestCompleted(100));
    EXPECT_TRUE(manager.IsQuestCompleted(101));
    EXPECT_EQ(manager.GetNumberOfActiveQuests(), 0);
    // Every deferred trigger is followed by the null trigger; B's records are routed by the
    // inner pass that A's completion trigger started.
    EXPECT_EQ(recorder_->types,
              (std::vector<std::string>{"QuestProgressAction", "nulltrigger", "QuestProgressAction",
                                        "nulltrigger", "QuestCompleteAction", "nulltrigger",
                                        "QuestCompleteAction", "nulltrigger", "ButtonTapAction"}));
    // Both count towards their line.
    EXPECT_EQ(manager.GetQuestLineProgress(*manager.GetQuestDefinition(100)), 1.0f);
    // The last progress is the value before the latest completion: one of two quests gives 0.5,
    // and both give 1.0.
    EXPECT_EQ(manager.GetQuestLineLastProgress(*manager.GetQuestDefinition(100)), 0.5f);
}

TEST_F(QuestManagerTest, AQuestWithoutEndChunksCompletesInThePassThatStartsIt) {
    QuestManager& manager = Load({Fixture("chain.json")});
    manager.Activate(game_);
    game_.actionBuffer->Flush();
    // The tap only meets the start condition. With no end chunks the combined end result is PASS,
    // so nothing further is needed to complete the quest.
    game_.triggerRouter->RouteTrigger(Tap("d"), game_);
    // Start progress; then the "reevaluate" of its start completes it before its start record
    // is made (which copies both times).
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"qp 103", "qp 103", "qc 103", "qs 103"}));
    EXPECT_TRUE(manager.IsQuestCompleted(103));
}

TEST_F(QuestManagerTest, ARewardedQuestInAGameWithoutAWorldFailsAndStaysRunning) {
    QuestManager& manager = Load({});
    Quest& quest = *manager.AddQuestDefinition(QuestDefinition::FromDict(Dict(R"({"did":110,
        "dialog_package_did":1,"quest_line":{"name":"side","icon":"line.png"},
        "start":{"conditions":{"type":"constant","id":1,"value":1},"dialog_sequence_id":null},
        "end":{"conditions":{"type":"button_tap","id":2,"button_id":"go"},
               "dialog_sequence_id":null},
        "reward":{"resources":{"3":10}}})")));
    // Activates the quest directly, without its start condition being examined and without
    // activating the manager.
    manager.ActivateQuest(quest, game_);
    game_.actionBuffer->Flush();
    try {
        manager.CompleteQuest(quest, game_);
        ADD_FAILURE() << "completed";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(),
                  "Quest 110 cannot be completed without a world to draw its reward in");
    }
    // The exception leaves the quest as it was: still active, with no completion time, no line
    // progress and no record, so it can be completed later.
    EXPECT_TRUE(manager.IsQuestActivated(110));
    EXPECT_FALSE(manager.IsQuestCompleted(110));
    EXPECT_FALSE(quest.CompletionTime().has_value());
    EXPECT_EQ(manager.GetQuestLineProgress(*manager.GetQuestDefinition(110)), 0.0f);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(QuestManagerTest, NoTriggerExaminesWithoutRecalculating) {
    QuestManager& manager = Load({Fixture("chain.json")});
    manager.Activate(game_);
    game_.actionBuffer->Flush();
    // A null trigger only examines the states as they stand. The end of quest 100 has not passed
    // yet, so nothing moves.
    manager.ProcessTrigger(nullptr, game_);
    EXPECT_TRUE(Recorded().empty());

    // States that already pass are acted on, and no progress of a recalculation is recorded:
    // an end state that passes completes its quest...
    Quest& a = *manager.GetQuest(100);
    // Swaps the first end chunk for a passed state of the same condition. The definition is read
    // from the old state before the assignment replaces it.
    a.EndConditions()[0] = Passed(a.EndConditions()[0]->Definition(), 2);
    manager.ProcessTrigger(nullptr, game_);
    EXPECT_TRUE(manager.IsQuestCompleted(100));
    std::vector<std::string> records = Recorded();
    // An ASSERT, because the range below would run past the end of a shorter list. Only two
    // records are compared, since completing 100 can go on to complete 101.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(records.begin(), records.begin() + 2),
              (std::vector<std::string>{"qp 100", "qc 100"}));

    // ...and a start state that passes starts its quest without a start "qp".
    game_.actionBuffer->Flush();
    Quest& c = *manager.GetQuest(102);
    c.SetStartConditions(Passed(c.StartConditions()->Definition(), 1));
    manager.ProcessTrigger(nullptr, game_);
    EXPECT_TRUE(manager.IsQuestActivated(102));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"qs 102"}));
}

TEST_F(QuestManagerTest, FailedAndDeactivatedQuestsLeaveTheirSets) {
    QuestManager& manager = Load({Fixture("chain.json")});
    manager.Activate(game_);
    // Failing takes the quest out of the active set without marking it completed.
    manager.FailQuest(*manager.GetQuest(100));
    EXPECT_FALSE(manager.IsQuestActivated(100));
    EXPECT_FALSE(manager.IsQuestCompleted(100));
    // Quest 103 has no end chunks, so this tap both starts and completes it, which the
    // deactivation below relies on.
    game_.triggerRouter->RouteTrigger(Tap("d"), game_);
    // Deactivating a finished quest takes it out of the completed set, but it is still reported as
    // completed, so quests that depend on it are not undone.
    manager.DeactivateQuest(game_, 103);
    EXPECT_FALSE(manager.CompletedQuestDids().Contains(103));
    EXPECT_TRUE(manager.IsQuestCompleted(103));
}

TEST_F(QuestManagerTest, QuestsOfAClosedTypeMicroEventFollowItsClosedStatus) {
    QuestManager& manager = Load({Fixture("micro_event_quests.json")});
    manager.Activate(game_);
    ASSERT_EQ(manager.GetNumberOfActiveQuests(), 0);  // no running event: none starts
    // A local event that the game does not know. The handler works from the pointer it is given,
    // so the test can change the event's fields directly and must call the handler again after
    // each change.
    MicroEvent event(nullptr, 5, 0);

    // Open again: every unfinished quest of the event is activated, without a start time.
    manager.HandleMicroEventClosedStatusChange(game_, &event);
    EXPECT_EQ(
        std::vector<uint32_t>(manager.ActiveQuestDids().begin(), manager.ActiveQuestDids().end()),
        (std::vector<uint32_t>{201, 202, 203}));
    EXPECT_EQ(manager.GetQuest(201)->StartTime(), std::nullopt);
    EXPECT_TRUE(manager.Postponed().empty());

    // Closed: all three leave, and the closing dialog is queued once.
    event.m_bIsClosed = true;
    manager.HandleMicroEventClosedStatusChange(game_, &event);
    EXPECT_EQ(manager.GetNumberOfActiveQuests(), 0);
    // An ASSERT, because calling front() on an empty queue is undefined.
    ASSERT_EQ(manager.Postponed().size(), 1u);
    EXPECT_EQ(manager.Postponed().front().packageId, 1u);
    // The single entry carries quest id 0 instead of 201, 202 or 203: one dialog stands for the
    // whole event, not one for each quest that left.
    EXPECT_EQ(manager.Postponed().front().questId, 0u);

    // A completed event closes without a dialog; no event changes nothing.
    event.m_ulCompleteTime = 10;
    // The event is still closed here, and only the completion time differs. The queue was not
    // emptied, so a size of 1 means that nothing was added.
    manager.HandleMicroEventClosedStatusChange(game_, &event);
    EXPECT_EQ(manager.Postponed().size(), 1u);
    manager.HandleMicroEventClosedStatusChange(game_, nullptr);
    EXPECT_EQ(manager.Postponed().size(), 1u);
}

TEST_F(QuestManagerTest, RunningQuestsNameTheTasksTheyWaitFor) {
    QuestManager& manager = Load({Fixture("chain.json")});
    manager.AddQuestDefinition(QuestDefinition::FromDict(Dict(R"({"did":300,"dialog_package_did":1,
        "chunk":true,"start":{"conditions":{"type":"constant","id":1,"value":1}},
        "end":{"array":[{"conditions":{"type":"task_complete","id":2,"task_id":12}},
                        {"conditions":{"type":"button_tap","id":3,"button_id":"x"}},
                        {"conditions":{"type":"task_complete","id":4,"task_id":12}},
                        {"conditions":{"type":"task_complete","id":5}}]},"reward":null})")));
    // The definition alone contributes nothing; its quest must be running.
    EXPECT_TRUE(manager.GetTasksCompleting().empty());
    manager.RegisterQuest(
        game_, Quest::FromDict(Dict(R"({"did":300,"conditions":{"met_start_condition_ids":[1]},)"
                                    R"("start_time":5})")));
    // Of the four end chunks, two name task 12, and both are listed because duplicates are kept.
    // The button tap and the task condition without a task id add nothing.
    EXPECT_EQ(manager.GetTasksCompleting(), (std::vector<int32_t>{12, 12}));
}

TEST(QuestManagerContentTest, TheDemoQuestsStartAndChainOnTheTown) {
    TestTown town;
    platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + "quests-demo");
    // The saved game must be in place before LoadGame is called with the same player id. The
    // fixture path climbs out of tests/quests/fixtures and resolves to
    // tests/gamestate/fixtures/game.json.
    platform::FileSystem::WriteFileAtomic(
        *Player::PlayerCacheFile("quests-demo", "game.json"),
        *platform::FileSystem::ReadAllText(Fixture("../../gamestate/fixtures/game.json")));
    Game& game = town.LoadGame("quests-demo");
    QuestManager& manager = *game.questManager;
    // With the first-run tutorial and the guided tour.
    EXPECT_EQ(manager.QuestDefinitionList().size(), 6u);
    manager.Activate(game);
    // The constant start begins the first quest; no house stands yet, so it waits, and the
    // quests chained to it do not start.
    EXPECT_TRUE(manager.IsQuestActivated(1001));
    EXPECT_FALSE(manager.IsQuestActivated(1002));
    EXPECT_FALSE(manager.IsQuestCompleted(1001));
    // The guided tour waits for the garden quest.
    EXPECT_FALSE(manager.IsQuestActivated(1005));
}

}  // namespace
}  // namespace town::test
