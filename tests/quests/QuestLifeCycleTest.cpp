// A quest's life on a test town: completion with level-ups, dialogs and auto-quest pacing
// records; the per-frame pacing on the town's clock; the store tab; activation at load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/IResourceProgressCalculator.h"
#include "content/ResourceCalculatorManager.h"
#include "content/ResourceManager.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/features/BuildingUnlockManager.h"
#include "economy/features/FeatureManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/LevelUpAction.h"
#include "gamestate/actions/UnlockCostumeAction.h"
#include "gamestate/actions/UpdateVariableAction.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "platform/services/EventAnalyticsService.h"
#include "platform/services/FileSystem.h"
#include "quests/AutoQuestTown.h"
#include "quests/ConditionFixture.h"
#include "quests/ConstantCondition.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/store/Config.h"
#include "services/sync/KXSettings.h"
#include "support/AnalyticsRecord.h"
#include "support/PlainSteps.h"
#include "support/RecordingPlacements.h"
#include "support/ScopedHook.h"
#include "support/ScopedService.h"
#include "support/SkippingUnlocks.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"
#include "support/TestTown.h"
#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/TriggerRouter.h"

namespace town::test {
namespace {

// A quest of the did that starts at once and ends on a tap of "go"; extra keys are spliced in.
DictPtr QuestOf(uint32_t did, const std::string& extra = "", const std::string& endExtra = "") {
    // Both fragments are pasted straight after a closed value, so each must begin with a comma.
    // endExtra lands inside the "end" object, next to its conditions, and extra lands on the quest
    // itself. A "dialog_sequence_id" given in extra would therefore not belong to the end bookend.
    return Dict(R"({"did":)" + std::to_string(did) + R"(,"dialog_package_did":1,
        "start":{"conditions":{"type":"constant","id":1,"value":1}},
        "end":{"conditions":{"type":"button_tap","id":2,"button_id":"go"})" +
                endExtra + "}" + extra + "}");
}

// The shared fixture for quest tests. A test adds a quest from JSON, activates and completes it
// through the town's own quest manager, then compares the records logged since the last Mark with
// a list of short text codes.
class QuestLifeCycleTest : public AutoQuestTown {
  protected:
    // Mark comes last, so the records logged while the town is being set up never show up in a
    // test's expected list.
    void SetUp() override {
        AutoQuestTown::SetUp();
        PlayWithAutoQuests();
        Mark();
    }
    QuestManager& quests() { return *game().questManager; }
    // The quest is entered in the manager but not started. A test activates it by hand or lets
    // Activate or OnUpdate do so.
    Quest& Add(const DictPtr& data) {
        return *quests().AddQuestDefinition(QuestDefinition::FromDict(data));
    }
    // The value is in whole Unix seconds, the same unit in which the pacing fields are compared
    // below.
    void SetServerTime(int64_t seconds) { script->Town().Clock().SetUnixSeconds(seconds); }
    // Copies the ids into a vector so that one comparison with an expected list checks both the
    // members and their order.
    std::vector<uint32_t> Activated() {
        return {quests().ActiveQuestDids().begin(), quests().ActiveQuestDids().end()};
    }
    // Only the records logged from now on count.
    void Mark() { mark = game().actionBuffer->GetAllUnackedActions().size(); }
    // Every record logged since the mark, by its code ("uv" with its variable name, "lu" with
    // its level).
    std::vector<std::string> Codes() const {
        // The list is rebuilt from the buffer on each call, so a test may call this before and
        // after further steps and see the newer records too.
        std::vector<std::string> out;
        const auto actions = script->TheGame().actionBuffer->GetAllUnackedActions();
        for (size_t i = mark; i < actions.size(); ++i) {
            const auto& action = actions[i];
            std::string code = action->Type();
            // The variable's type is part of the action's type, so the count and the timestamps
            // each need a cast of their own. A count gives text such as "uv
            // current_auto_quest_completion_count=1".
            if (auto* number = dynamic_cast<UpdateVariableAction<int32_t>*>(action.get()))
                code += " " + number->Name() + "=" + std::to_string(number->Variable());
            // Only the name is added for a time. The expected lists then say which times were
            // recorded without repeating the clock's value.
            if (auto* time =
                    dynamic_cast<UpdateVariableAction<std::optional<uint64_t>>*>(action.get()))
                code += " " + time->Name();
            if (auto* level = dynamic_cast<LevelUpAction*>(action.get()))
                code += " " + std::to_string(level->level);
            // An unlocked costume gives its id, as in "uc 303".
            if (auto* costume = dynamic_cast<UnlockCostumeAction*>(action.get()))
                code += " " + std::to_string(costume->CostumeDID());
            out.push_back(code);
        }
        return out;
    }
    // Keeps the codes that begin with the prefix, in the order logged. The match is on the text's
    // start, so "uv" takes in every variable record whatever its name, and a prefix with a name
    // would narrow it to one variable.
    std::vector<std::string> Changes(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& code : Codes())
            if (code.rfind(prefix, 0) == 0) out.push_back(code);
        return out;
    }
    // A new feature manager in which each name is locked, with the unlock action's JSON when
    // one is given.
    void LockFeatures(const std::vector<std::string>& names, const std::string& unlockAction = "") {
        // One file per feature goes into the test's temporary folder, named after the feature, so
        // locking the same name again overwrites its file.
        std::vector<std::string> files;
        for (const std::string& name : names) {
            files.push_back(folder.Join(name + ".json"));
            // The name and the action are pasted in unescaped: the name must need no JSON
            // escaping, and the action must be a complete JSON value such as {"type":"pointer"}.
            platform::FileSystem::WriteAllText(
                files.back(),
                R"({"type":"unlock","feature":")" + name + "\"" +
                    (unlockAction.empty() ? "" : ",\"unlock_action\":" + unlockAction) + "}");
        }
        // The path list is static configuration. It points at the temporary files only while the
        // new manager is built and is put back at once, so managers built later see the former
        // list.
        const auto saved = Config::FEATURE_DATA_PATH;
        Config::FEATURE_DATA_PATH = files;
        // The town's former manager is replaced, not added to. A test that wants a feature
        // unlocked must unlock it after this call.
        game().featureManager = std::make_shared<FeatureManager>();
        Config::FEATURE_DATA_PATH = saved;
    }

    // Tests here write statics such as QuestDefinition::LastAutoQuestId and Config::QUESTS_PATH
    // and do not put them back themselves. Being declared first, this member is destroyed after
    // the other members of this class.
    StaticStateGuard guard;
    TempFolder folder;
    // Index of the first record that counts. It stays valid only while the buffer grows, since it
    // is a plain position in the list of unacknowledged actions.
    size_t mark = 0;
};

TEST_F(QuestLifeCycleTest, ExperienceForTwoLevelsIsRecordedBeforeTheRewardWithOneDialog) {
    SetLevel(1);
    // The null end sequence keeps the quest's own end dialog out of the queue, so the one dialog
    // found later must be the level-up dialog.
    Quest& quest =
        Add(QuestOf(42, R"(,"reward":{"resources":{"5":300}})", R"(,"dialog_sequence_id":null)"));
    quests().ActivateQuest(quest, game());
    // Taken after the activation, because the start bookend names no sequence and may queue a
    // dialog of its own.
    const size_t queued = quests().Postponed().size();
    // Every amount added, in order, with the level it found.
    std::vector<std::string> added;
    // Works on a copy of the observers already registered and appends the recorder, so the game's
    // own reactions to a change still run.
    auto observers = ResourceManager::AddObservers;
    observers.push_back([&added](const ResourceManager::AmountChange& change) {
        // The level found at each change proves the order: gold recorded "at level 1" was paid
        // before the step to level 2, while the quest's experience sees level 3.
        added.push_back(std::to_string(change.resourceId) + " +" + std::to_string(change.amount) +
                        " at level " + std::to_string(change.levelBefore));
    });
    const ScopedHook recordAdded(ResourceManager::AddObservers, observers);
    quests().CompleteQuest(quest, game());
    // Resource 3 is gold, 4 the level, 5 experience. Each level crossed gives its gold (20 and
    // 30 in the shipped leveling sheet) and then the level; the quest's experience comes last.
    EXPECT_EQ(added, (std::vector<std::string>{
                         "3 +20 at level 1",
                         "4 +1 at level 1",
                         "3 +30 at level 2",
                         "4 +1 at level 2",
                         "5 +300 at level 3",
                     }));
    // Two levels gained at once give two records, one for each level reached, not a single record
    // for the last.
    EXPECT_EQ(Changes("lu"), (std::vector<std::string>{"lu 2", "lu 3"}));
    EXPECT_EQ(game().resourceManager->PlayerLevelAmount(), 3);
    // An ASSERT, because back() on an empty queue would be undefined. One more entry than before
    // means both levels share a dialog.
    ASSERT_EQ(quests().Postponed().size(), queued + 1);
    const auto& dialog = quests().Postponed().back();
    // The package id equals the level reached, 3. The quest id holds the sequence constant and not
    // 42, the id of the quest that caused the dialog.
    EXPECT_EQ(dialog.packageId, 3u);
    EXPECT_EQ(dialog.sequenceId, QuestManager::LEVEL_UP_SEQUENCE);
    EXPECT_EQ(dialog.questId, QuestManager::LEVEL_UP_SEQUENCE);
    // One reward for each level crossed, gathered in the same dialog.
    EXPECT_EQ(dialog.rewards.size(), 2u);
    // The quest's own experience comes after the level rewards: 300 in all.
    EXPECT_EQ(game().resourceManager->Query(ResourceManager::XP), 300);
}

// A calculator that gives no level rewards however much is gained.
class NoLevelsCalculator : public IResourceProgressCalculator {
  public:
    // Leaves the list as it was handed in. The caller gets an empty result, which is a different
    // path from finding no calculator at all.
    void GetRewardsForIncreasingResource(Simulation&, const ResourceTable&, int32_t,
                                         std::vector<RewardPtr>&) override {}
    float ComputeProgressPercentage(const ResourceTable&) const override { return 0; }
    std::string ComputeProgressFraction(const ResourceTable&) const override { return ""; }
    // Matches the key under which the test files this calculator.
    int32_t GetResourceType() const override { return ResourceManager::XP; }
};

// Pays the same 300 experience that crosses two levels with the town's usual calculator, so the
// absence of level-ups here is down to the calculator alone.
TEST_F(QuestLifeCycleTest, WithoutLevelRewardsACompletionRaisesNoLevel) {
    struct Case {
        const char* name;
        std::shared_ptr<IResourceProgressCalculator> calculator;  // null: none for experience
    };
    const Case cases[] = {{"no calculator", nullptr},
                          {"an empty list", std::make_shared<NoLevelsCalculator>()}};
    // A reference to the game's live table: the changes below take effect for the next completion,
    // and the copy on the next line is what puts the table back.
    auto& calculators = game().resourceCalculatorManager->calculators;
    const auto saved = calculators;
    uint32_t did = 42;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Erasing first makes the null case a missing entry and not an entry that holds a null
        // pointer.
        calculators.erase(ResourceManager::XP);
        if (c.calculator) calculators[ResourceManager::XP] = c.calculator;
        SetLevel(1);
        Mark();
        // Each case gets a fresh id, 43 and then 44, because a quest completed in the first case
        // could not show a completion in the second.
        Quest& quest = Add(QuestOf(++did, R"(,"reward":{"resources":{"5":300}})",
                                   R"(,"dialog_sequence_id":null)"));
        quests().ActivateQuest(quest, game());
        const size_t queued = quests().Postponed().size();
        // The experience is compared with the amount held before, so what the earlier case paid
        // does not matter.
        const auto xp = game().resourceManager->Query(ResourceManager::XP);
        quests().CompleteQuest(quest, game());
        EXPECT_TRUE(Changes("lu").empty());
        EXPECT_EQ(game().resourceManager->PlayerLevelAmount(), 1);
        EXPECT_EQ(quests().Postponed().size(), queued);
        // The quest's own reward is still paid.
        EXPECT_EQ(game().resourceManager->Query(ResourceManager::XP), xp + 300);
        EXPECT_TRUE(quests().IsQuestCompleted(did));
    }
    // Put back by hand at the end of the test, since nothing else here restores the table.
    calculators = saved;
}

TEST_F(QuestLifeCycleTest, AnEndDialogIsQueuedOnlyWhenTheBookendNamesOne) {
    struct Case {
        const char* endExtra;
        std::vector<uint32_t> sequences;
    };
    // Three ways to write the end bookend: an explicit null queues nothing, a missing key counts
    // as sequence 0, and a number is used as it stands. Null and missing are thus not the same.
    const Case cases[] = {
        {R"(,"dialog_sequence_id":null)", {}},
        {"", {0}},
        {R"(,"dialog_sequence_id":2)", {2}},
    };
    uint32_t did = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endExtra);
        Quest& quest = Add(QuestOf(++did, R"(,"reward":null)", c.endExtra));
        quests().ActivateQuest(quest, game());
        // Only entries from this index on are compared, which leaves out earlier cases and the
        // dialog that the activation itself may queue.
        const size_t before = quests().Postponed().size();
        quests().CompleteQuest(quest, game());
        std::vector<uint32_t> sequences;
        for (size_t i = before; i < quests().Postponed().size(); ++i)
            sequences.push_back(quests().Postponed()[i].sequenceId);
        EXPECT_EQ(sequences, c.sequences);
    }
}

TEST_F(QuestLifeCycleTest, AnAutoQuestCompletionRecordsThePacingVariables) {
    struct Case {
        int32_t count;
        std::vector<std::string> variables;
        int32_t countAfter;
    };
    // The recorded count is the one before the step: with 1 in the field, the record says 1 and
    // the field then holds 2. The first completion time is recorded only at count 1, so the second
    // case lists one variable fewer.
    const Case cases[] = {
        {1,
         {"uv auto_quest_completion_time", "uv first_auto_quest_completion_timestamp",
          "uv current_auto_quest_completion_count=1"},
         2},
        {2, {"uv auto_quest_completion_time", "uv current_auto_quest_completion_count=2"}, 3},
    };
    SetServerTime(1'700'000'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Mark();
        // The pacing fields are set directly, so that each case starts from a known count with no
        // window open.
        quests().m_autoQuestCount = c.count;
        quests().m_uAutoQuestStartTime.reset();
        // Apart from its id this is an ordinary quest. The id 500001 alone makes it count as an
        // auto quest, and the null reward keeps reward payments out of the way.
        Quest& quest = Add(QuestOf(500001, R"(,"reward":null)"));
        quests().ActivateQuest(quest, game());
        quests().CompleteQuest(quest, game());
        EXPECT_EQ(Changes("uv"), c.variables);
        // The completion itself gives one record with this code, next to the variable records.
        EXPECT_EQ(Changes("au").size(), 1u);
        EXPECT_EQ(quests().m_autoQuestCount, c.countAfter);
        EXPECT_EQ(quests().m_uQuestCompletionTimestamp, 1'700'000'000u);
        // Only the completion at count 1 opens the window. At count 2 the start time was cleared
        // above and stays empty.
        EXPECT_EQ(quests().m_uAutoQuestStartTime.has_value(), c.count == 1);
    }
}

TEST_F(QuestLifeCycleTest, QuestLineProgressCountsTheLinesCompletions) {
    const std::string line =
        R"(,"reward":null,"quest_line":{"name":"garden","icon":"g.png","has_progress":true})";
    // Four quests share the line "garden", so one completion is worth a quarter of it.
    for (uint32_t did : {61, 62, 63, 64}) Add(QuestOf(did, line));
    Quest& lineless = Add(QuestOf(65, R"(,"reward":null)"));
    Quest& first = *quests().GetQuest(61);
    quests().ActivateQuest(first, game());
    quests().CompleteQuest(first, game());
    const auto& definition = *quests().GetQuestDefinition(61);
    // One of four gives 0.25, while the last progress still reads the 0 from before the
    // completion. Both values are exact in binary, so plain equality is enough.
    EXPECT_EQ(quests().GetQuestLineProgress(definition), 0.25f);
    EXPECT_EQ(quests().GetQuestLineLastProgress(definition), 0.0f);
    const auto& none = *quests().GetQuestDefinition(lineless.Did());
    // A quest outside any line has no progress at all, which callers must tell apart from a line
    // at 0.
    EXPECT_EQ(quests().GetQuestLineProgress(none), std::nullopt);
    EXPECT_EQ(quests().GetQuestLineLastProgress(none), std::nullopt);
}

TEST_F(QuestLifeCycleTest, TheRunningGuidanceIsObliteratedBeforeThePostCompletionGuidanceComes) {
    const ScopedService<GuidanceStepService> plainSteps(
        std::make_unique<PlainSteps>(PlainSteps::Of::Quests));
    // The quest carries guidance for its run and guidance for after its completion. Its end dialog
    // is switched off with a null sequence.
    Quest& quest = Add(QuestOf(70, R"(,"reward":null,
        "session_actions":{"type":"text_prompt"},"post_session_actions":{"type":"text_prompt"})",
                               R"(,"dialog_sequence_id":null)"));
    SessionActionManager& guidance = *game().sessionActionManager;
    // Starts from an empty list, so the two trackers found later can only come from this quest.
    guidance.ClearActions();
    quests().ActivateQuest(quest, game());
    quests().CompleteQuest(quest, game());
    using Status = SessionActionTracker::StatusCode;
    // Status and tag are compared as an ordered list. Both trackers carry the tag "quest_70", so
    // the status and the position are what tell the old guidance from the new.
    std::vector<std::pair<Status, std::optional<std::string>>> trackers;
    for (const auto& tracker : guidance.AllActions())
        trackers.emplace_back(tracker->Status(), tracker->Tag());
    EXPECT_EQ(trackers, (decltype(trackers){{Status::OBLITERATED, "quest_70"},
                                            {Status::REQUESTED, "quest_70"}}));
}

TEST_F(QuestLifeCycleTest, AutoQuestsArePacedByTheGapTheCountAndTheWindow) {
    // The pacing under test is tied to this feature, so it is unlocked before the manager is
    // activated.
    game().featureManager->UnlockFeature("allow_auto_quests");
    // With the last id at 0, the first auto quest made gets 500001, the id that the first step
    // expects.
    QuestDefinition::LastAutoQuestId = 0;
    quests().Activate(game());
    const int64_t t0 = 1'700'000'000;
    // Each step: the server time, whether the newest auto quest is handed in first, then the
    // newest auto-quest id, whether it runs, the count and the window start after the frame.
    struct Step {
        int64_t at;
        bool completeNewest;
        uint32_t newest;
        bool running;
        int32_t count;
        // No value means that no window is open after the frame.
        std::optional<int64_t> windowStart;
    };
    // The gap is measured from the hand-in and must be exceeded: handed in at t0 + 10, the quest
    // has waited 600 s at t0 + 610 and 601 s at t0 + 611, and only the second is enough. The
    // window's end works alike: exactly 86400 s keeps it open.
    const Step steps[] = {
        // A fresh game makes the first quest (count 1), then opens the window (count 0).
        {t0, false, 500001, true, 0, t0},
        // Handed in at count 0 (count 1), 600 s is not enough, 601 s is (count 2).
        {t0 + 10, true, 500001, false, 1, t0},
        {t0 + 610, false, 500001, false, 1, t0},
        {t0 + 611, false, 500002, true, 2, t0},
        // Handed in at count 2: no third quest in this window.
        {t0 + 620, true, 500002, false, 3, t0},
        {t0 + 5000, false, 500002, false, 3, t0},
        {t0 + 86400, false, 500002, false, 3, t0},
        // The window closes after s + 86400; the next frame makes one and opens a new window.
        {t0 + 86401, false, 500002, false, 0, std::nullopt},
        {t0 + 86402, false, 500003, true, 0, t0 + 86402},
    };
    // Each step runs one frame only. That matters at the window's end, where one frame clears the
    // count and the start, and the next quest appears no sooner than the following frame.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at - t0);
        // The clock is set before the hand-in, so the completion carries the step's time and the
        // next gap is counted from there.
        SetServerTime(step.at);
        if (step.completeNewest)
            quests().CompleteQuest(*quests().GetQuest(QuestDefinition::LastAutoQuestId), game());
        quests().OnUpdate(game());
        EXPECT_EQ(QuestDefinition::LastAutoQuestId, step.newest);
        EXPECT_EQ(quests().IsQuestActivated(step.newest), step.running);
        EXPECT_EQ(quests().m_autoQuestCount, step.count);
        // The table holds signed times and the manager unsigned ones, hence the conversion. An
        // empty optional stays empty.
        EXPECT_EQ(quests().m_uAutoQuestStartTime,
                  step.windowStart ? std::optional<uint64_t>(*step.windowStart) : std::nullopt);
    }
}

TEST_F(QuestLifeCycleTest, AnAutoQuestThatCannotBeMadeStillAdvancesTheIdAndTheCount) {
    game().featureManager->UnlockFeature("allow_auto_quests");
    // Without the database no auto quest can be built, though every other condition for making one
    // holds.
    game().autoQuestDatabase = nullptr;
    QuestDefinition::LastAutoQuestId = 0;
    quests().Activate(game());
    SetServerTime(1'700'000'000);
    // The window is opened in advance at the present time. Otherwise the frame would open it
    // itself and set the count back to 0, as in the first step of the pacing test.
    quests().m_uAutoQuestStartTime = 1'700'000'000;
    // Three frames use up an id and a count each, although no quest comes of it. The fourth
    // changes nothing, because the count has reached 3.
    const std::pair<uint32_t, int32_t> after[] = {
        {500001, 1}, {500002, 2}, {500003, 3}, {500003, 3}};
    for (const auto& [id, count] : after) {
        quests().OnUpdate(game());
        EXPECT_EQ(QuestDefinition::LastAutoQuestId, id);
        EXPECT_EQ(quests().m_autoQuestCount, count);
    }
    // The failed attempts leave no "aq" record behind, even though the id and the count moved on.
    EXPECT_TRUE(Changes("aq").empty());
}

TEST_F(QuestLifeCycleTest, TwoQuestsAreForceCompletedWithoutTimeRewardOrRecord) {
    struct Case {
        int32_t level;
        std::vector<uint32_t> stillRunning;
    };
    // Quest 40000 is finished by the frame only from level 2, while 2720 is finished at either
    // level.
    const Case cases[] = {{1, {40000}}, {2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Quest& level = Add(QuestOf(40000, R"(,"reward":{"resources":{"3":5}})"));
        Quest& fixed = Add(QuestOf(2720, R"(,"reward":{"resources":{"3":5}})"));
        // Both quests have to be running first: the frame's update ends them without their button
        // tap.
        quests().ActivateQuest(level, game());
        quests().ActivateQuest(fixed, game());
        SetLevel(c.level);
        // Set after the activations and the level change, so the empty record list further down
        // speaks for the update alone.
        Mark();
        const int32_t coins = game().resourceManager->Query(ResourceManager::SOFT_CURRENCY);
        quests().OnUpdate(game());
        // The whole active list is compared, so a quest that the same frame started by itself
        // would show up here as well.
        EXPECT_EQ(Activated(), c.stillRunning);
        EXPECT_TRUE(quests().IsQuestCompleted(2720));
        // The quest counts as completed but has no completion time. Code that reads the time of a
        // completed quest must therefore allow for an empty one.
        EXPECT_FALSE(fixed.CompletionTime().has_value());
        // The definition does promise 5 of resource 3. The unchanged amount shows that a forced
        // completion skips the reward.
        EXPECT_EQ(game().resourceManager->Query(ResourceManager::SOFT_CURRENCY), coins);
        EXPECT_TRUE(Codes().empty());
    }
}

TEST_F(QuestLifeCycleTest, TheStoreTabIsTheFirstActivatedQuestsThatNamesOne) {
    EXPECT_EQ(quests().GetStoreTabValue(), std::nullopt);
    // Quest 81 names no tab and is passed over although it starts first. Quests 82 and 83 both
    // name one, and the earlier of them decides.
    for (const auto& [did, tab] : {std::pair<uint32_t, std::string>{81, ""},
                                   {82, R"(,"store_tab":"deco")"},
                                   {83, R"(,"store_tab":"food")"}})
        quests().ActivateQuest(Add(QuestOf(did, R"(,"reward":null)" + tab)), game());
    EXPECT_EQ(quests().GetStoreTabValue(), "deco");
}

TEST_F(QuestLifeCycleTest, CompletingEveryQuestIsADebugOperationRefusedInProduction) {
    struct Case {
        bool production;
        bool completed;
    };
    // The refused case runs first. It leaves the quest uncompleted, and the second case then
    // completes it with the same call.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.production);
        // A full copy of the settings is taken and only the production flag changed, so the other
        // settings keep their values.
        KXSettings::State settings = KXSettings::SaveState();
        settings.cirrantProduction = c.production;
        KXSettings::RestoreState(settings);
        log->ClearLines();
        Add(QuestOf(91, R"(,"reward":null)"));
        DialogPackageManager& dialogs = *game().dialogPackageManager;
        // Clears what the refused case leaves queued, so each case begins with exactly one dialog
        // input.
        dialogs.ClearDialogs(game());
        // Puts one dialog in place that the operation may drop. Without it, an empty queue at the
        // end would prove nothing.
        ASSERT_TRUE(dialogs.AddDialogInputBatch(
            game(),
            {std::make_shared<CharacterDialogInputData>(7, Dict(R"({"type":"character"})"))}, 7));
        quests().DebugCompleteAllQuests(game());
        EXPECT_EQ(quests().IsQuestCompleted(91), c.completed);
        EXPECT_EQ(
            log->Contains(platform::LogLevel::Warning, "Debug operation refused in production"),
            c.production);
        // Outside production the queued and the stored dialogs are dropped.
        EXPECT_EQ(dialogs.GetNumQueuedDialogInputs(), c.production ? 1u : 0u);
        // The dialogs are kept twice, in the manager's queue and in the saved game state. Both
        // must agree, or dropped dialogs would still be there in the saved state.
        EXPECT_EQ(game().gameState->Get("dialogs").AsList()->Count(), c.production ? 1u : 0u);
    }
}

// The sequence id of each quest-dialog trigger routed, in order.
class DialogTriggerRecorder : public ITriggerObserver {
  public:
    void ProcessTrigger(const TriggerPtr& trigger, Game&) override {
        if (trigger->Type() == "dialogtrigger_quest_complete")
            sequences.push_back(MVUtils::LoadInt(trigger->Data(), "sequence_id"));
    }
    // Grows for as long as the recorder is registered. A test that runs several loads clears it
    // before each one.
    std::vector<int32_t> sequences;
};

// A game loaded again: a fresh manager with only the given definitions and saved records, in
// the old one's place among the observers, and a recorder of the routed quest-dialog triggers.
class QuestActivationTest : public QuestLifeCycleTest {
  protected:
    // Stands in for a restart as far as quests go: only the quest manager is new, while features,
    // costumes, inventory and the world keep their state. References to the former manager or its
    // quests should not be used after this call, since the game lets go of it here.
    QuestManager& Reload(const std::vector<DictPtr>& definitions,
                         const std::vector<std::string>& saved) {
        // An empty path list keeps the shipped quests out, so the manager knows only the
        // definitions added below. This must be set before the manager is built.
        Config::QUESTS_PATH = std::vector<std::string>{};
        auto manager = std::make_shared<QuestManager>();
        for (const DictPtr& data : definitions)
            manager->AddQuestDefinition(QuestDefinition::FromDict(data));
        for (const std::string& record : saved)
            manager->RegisterQuest(game(), Quest::FromDict(Dict(record)));
        // The new manager takes the old one's position, which keeps the order in which observers
        // receive a trigger. The search compares with the game's current manager, so it has to run
        // before that pointer is replaced; afterwards it would find nothing and the old manager
        // would go on receiving triggers.
        auto& observers = game().triggerRouter->Observers();
        for (auto& observer : observers)
            if (observer == game().questManager) observer = manager;
        // A test may reload several times. Registering the recorder once keeps each trigger from
        // being noted twice.
        if (std::find(observers.begin(), observers.end(), recorder) == observers.end())
            observers.push_back(recorder);
        game().questManager = manager;
        // Marks again, so only what the coming activation logs is compared.
        Mark();
        return *manager;
    }
    std::shared_ptr<DialogTriggerRecorder> recorder = std::make_shared<DialogTriggerRecorder>();
};

// A saved record in which start condition 1 is already met, the id that QuestOf gives it. The
// times must begin with a comma: a start time alone makes a running quest, and a completion time
// beside it makes a finished one.
std::string Saved(uint32_t did, const std::string& times) {
    return R"({"did":)" + std::to_string(did) + R"(,"conditions":{"met_start_condition_ids":[1]})" +
           times + "}";
}

// Goes through a load with a quest that is running, completed or not yet saved, each with its
// feature unlock in place or lost. What was already done must not be repeated, and what is missing
// must be made good.
TEST_F(QuestActivationTest, ALoadResumesStartsAndReappliesOnlyWhatIsMissing) {
    struct Case {
        const char* name;
        std::string extra;
        std::string startExtra;
        // An empty text stands for a quest with no saved record, which then starts during the
        // load.
        std::string times;  // of the saved record; none: not saved
        // Whether the feature was already unlocked before the load. False for a saved quest means
        // that its unlock was lost.
        bool featureInPlace;
        std::vector<std::string> changes;      // "uf", "qp" and "qs", in order
        std::vector<int32_t> dialogSequences;  // of the quest-dialog triggers routed
        bool running;
    };
    const std::string feature = R"(,"reward":null,"feature_unlocks":["f_quest"])";
    const Case cases[] = {
        {"running, resumed",
         feature,
         R"(,"dialog_sequence_id":3)",
         R"(,"start_time":5)",
         true,
         {},
         {3},
         true},
        {"running, sequence 0", feature, "", R"(,"start_time":5)", true, {}, {0}, true},
        {"running, no start dialog",
         feature,
         R"(,"dialog_sequence_id":null)",
         R"(,"start_time":5)",
         true,
         {},
         {},
         true},
        {"running, unlock lost",
         feature,
         R"(,"dialog_sequence_id":null)",
         R"(,"start_time":5)",
         false,
         {"uf"},
         {},
         true},
        {"completed, in place",
         feature,
         "",
         R"(,"start_time":5,"completion_time":9)",
         true,
         {},
         {},
         false},
        {"completed, missing",
         feature,
         "",
         R"(,"start_time":5,"completion_time":9)",
         false,
         {"uf"},
         {},
         false},
        // The start's own unlock record comes between its progress and its start.
        {"starts at load",
         R"(,"reward":null)",
         R"(,"dialog_sequence_id":null)",
         "",
         false,
         {"qp", "uf", "qs"},
         {},
         true},
    };
    uint32_t did = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own id, and with it its own feature name.
        ++did;
        DictPtr definition = Dict(R"({"did":)" + std::to_string(did) + R"(,"dialog_package_did":1,
            "start":{"conditions":{"type":"constant","id":1,"value":1})" +
                                  c.startExtra + R"(},
            "end":{"conditions":{"type":"button_tap","id":2,"button_id":"go"}})" +
                                  c.extra + "}");
        const std::string feature = "f_quest" + std::to_string(did);
        // Overwrites the feature list from the case's extra keys, so case 121 uses "f_quest121".
        // It also gives the list to the last case, whose extra keys name no feature.
        definition->Set("feature_unlocks", Json::Parse("[\"" + feature + "\"]"));
        // The feature's state is settled before Reload sets its mark, so an "uf" record found
        // later belongs to the load.
        LockFeatures({feature});
        if (c.featureInPlace) game().featureManager->UnlockFeature(feature);
        QuestManager& manager =
            Reload({definition}, c.times.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{Saved(did, c.times)});
        // The recorder outlives the reload, so the triggers of the case before are dropped here.
        recorder->sequences.clear();
        platform::EventAnalyticsService::Reset();
        manager.Activate(game());
        // Compares whole codes and drops all others, so further records that a load may log do not
        // disturb the expected order.
        std::vector<std::string> codes;
        for (const auto& code : Codes())
            if (code == "uf" || code == "qp" || code == "qs") codes.push_back(code);
        EXPECT_EQ(codes, c.changes);
        // Only a quest that starts now sends a start event; a resumed one sends none again.
        size_t startEvents = 0;
        startEvents = test::AnalyticsRecord::EventParameters("missionStarted").size();
        // Only the case without a saved record starts its quest now, and so it alone expects one
        // event.
        EXPECT_EQ(startEvents, c.times.empty() ? 1u : 0u);
        // A resumed quest has its start dialog triggered again with the sequence its definition
        // names, 0 when the key is missing. A null sequence and a completed quest trigger none.
        EXPECT_EQ(recorder->sequences, c.dialogSequences);
        EXPECT_EQ(manager.IsQuestActivated(did), c.running);
        // Holds in every case: whatever the route, the feature is unlocked once the load is done.
        EXPECT_TRUE(game().featureManager->CheckFeature(feature));
        // A resumed quest queues no second start dialog.
        if (!c.times.empty()) {
            EXPECT_TRUE(manager.Postponed().empty());
        }
    }
}

TEST_F(QuestActivationTest, AFeaturesUnlockActionRunsOnceAndAtLoadOnlyWhenTheUnlockWasLost) {
    // The factory knows no kind of step yet; every unlock action here is a plain step.
    const ScopedService<GuidanceStepService> plainSteps(
        std::make_unique<PlainSteps>(PlainSteps::Of::UnlockActions));
    SessionActionManager& guidance = *game().sessionActionManager;
    // The unlock actions are the untagged trackers; a quest's own guidance is tagged.
    auto unlockActions = [&guidance] {
        const auto trackers = guidance.AllActions();
        return std::count_if(trackers.begin(), trackers.end(),
                             [](const auto& tracker) { return !tracker->Tag(); });
    };
    // Builds a new feature manager, so calling it again also takes back an earlier unlock. That is
    // how the second case loses the feature.
    auto lock = [this] { LockFeatures({"f_guided"}, R"({"type":"pointer"})"); };
    const DictPtr definition = QuestOf(160, R"(,"reward":null,"feature_unlocks":["f_guided"])");
    lock();
    guidance.ClearActions();
    QuestManager& started = Reload({definition}, {});
    // A start, not a load: the unlock is new, so its action has to run once.
    started.ActivateQuest(*started.GetQuest(160), game());
    EXPECT_EQ(unlockActions(), 1);

    struct Case {
        bool inPlace;
        std::ptrdiff_t actions;
        size_t records;  // "uf"
    };
    // The order matters. The first case relies on the feature still being unlocked from the start
    // above, and the second locks it again first.
    for (const Case c : {Case{true, 0, 0}, Case{false, 1, 1}}) {
        SCOPED_TRACE(c.inPlace);
        if (!c.inPlace) lock();
        // Removes the tracker of the previous run, which would otherwise be counted again.
        guidance.ClearActions();
        Reload({definition}, {Saved(160, R"(,"start_time":5,"completion_time":9)")})
            .Activate(game());
        EXPECT_EQ(unlockActions(), c.actions);
        EXPECT_EQ(Changes("uf").size(), c.records);
        EXPECT_TRUE(game().featureManager->CheckFeature("f_guided"));
    }
}

TEST_F(QuestActivationTest, EachCostumeNotYetUnlockedIsRecordedOnceAndAStartShowsItsDialog) {
    CostumeManager& costumes = *game().costumeManager;
    // Picks the costume dialogs out of the postponed queue by their sequence id, so the quest's
    // own start dialog is left out.
    auto costumeDialogs = [](const QuestManager& manager) {
        std::vector<std::pair<uint32_t, uint32_t>> dialogs;  // package, quest
        for (const auto& dialog : manager.Postponed())
            if (dialog.sequenceId == QuestManager::COSTUME_UNLOCKED_SEQUENCE)
                dialogs.emplace_back(dialog.packageId, dialog.questId);
        return dialogs;
    };
    // The dialog holds this constant as its quest id too, so the pairs below carry it and not 170.
    constexpr uint32_t kCostume = QuestManager::COSTUME_UNLOCKED_SEQUENCE;

    // Started: 301 is a default costume, 303 is locked and 399 is no costume the manager knows.
    QuestManager& started = Reload({}, {});
    // The definition is added after the reload, and the quest is started directly without a load.
    Quest& quest = *started.AddQuestDefinition(QuestDefinition::FromDict(
        QuestOf(170, R"(,"reward":null,"costume_unlocks":[301,303,399])")));
    started.ActivateQuest(quest, game());
    // Costume 301 is unlocked already and leaves no record. The unknown 399 is recorded and shown
    // like a real one: the start does not check that the costume exists.
    EXPECT_EQ(Changes("uc"), (std::vector<std::string>{"uc 303", "uc 399"}));
    EXPECT_EQ(costumeDialogs(started),
              (std::vector<std::pair<uint32_t, uint32_t>>{{303, kCostume}, {399, kCostume}}));

    // At load a completed quest's unlocks are applied again: only 398 is missing, and no dialog.
    EXPECT_FALSE(costumes.IsCostumeUnlocked(398));
    // Costume 303 was unlocked by the start above, and the costume manager lives on through the
    // reload, so it counts as in place here.
    QuestManager& loaded = Reload({QuestOf(171, R"(,"reward":null,"costume_unlocks":[303,398])")},
                                  {Saved(171, R"(,"start_time":5,"completion_time":9)")});
    loaded.Activate(game());
    EXPECT_EQ(Changes("uc"), (std::vector<std::string>{"uc 398"}));
    EXPECT_TRUE(costumes.IsCostumeUnlocked(398));
    EXPECT_TRUE(costumeDialogs(loaded).empty());
}

TEST_F(QuestActivationTest, WithoutAManagersUnlockHookAQuestStartUnlocksNothingOfThatKind) {
    using Kind = SkippingUnlocks::Kind;
    struct Case {
        const char* name;
        Kind missing;
        int32_t building;  // locked before the start
        int32_t costume;   // locked before the start
    };
    // Each case has its own building and costume. The first really does unlock 303, so the second
    // needs one that is still locked.
    const Case cases[] = {{"no building unlock", Kind::Building, 9123, 303},
                          {"no costume unlock", Kind::Costume, 9124, 398}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestManager& manager = Reload({}, {});
        // The replacement lives for one pass of the loop, so each case skips a single kind of
        // unlock and the other kind works as usual.
        const ScopedService<UnlockService> missing(
            game().services.unlocks, std::make_unique<SkippingUnlocks>(game(), c.missing));
        Quest& quest = *manager.AddQuestDefinition(QuestDefinition::FromDict(
            QuestOf(172, R"(,"reward":null,"building_unlocks":[)" + std::to_string(c.building) +
                             R"(],"costume_unlocks":[)" + std::to_string(c.costume) + "]")));
        EXPECT_NO_THROW(manager.ActivateQuest(quest, game()));
        // Checks both sides: the skipped kind stays locked, and the other one is unlocked by the
        // same start.
        EXPECT_EQ(game().buildingUnlockManager->CheckBuildingUnlock(c.building),
                  c.missing != Kind::Building);
        EXPECT_EQ(game().costumeManager->IsCostumeUnlocked(c.costume), c.missing != Kind::Costume);
    }
}

TEST_F(QuestActivationTest, TheStaleAutoQuestIsRetiredAndCountedAtLoad) {
    // Its first product's recipe (1007) is locked in this town.
    DictPtr definition = Dict(R"({"did":500001,"dialog_package_did":1,"reward":null,"chunk":true,
        "start":{"conditions":{"type":"constant","id":1,"value":1}},
        "end":{"array":[
            {"conditions":{"type":"auto_quest_craft_collect","id":1,"resource_id":116,"count":1}},
            {"conditions":{"type":"auto_quest_all_done","id":2,"quest_id":500001}}]}})");
    // The saved quest is 500001 both times. It is retired when it is the newest auto quest, and
    // left alone when 500002 has been made since.
    for (uint32_t newest : {500001u, 500002u}) {
        SCOPED_TRACE(newest);
        QuestManager& manager = Reload({definition}, {Saved(500001, R"(,"start_time":5)")});
        // Set after the reload, so that nothing done while the definition goes in can change it
        // before the activation.
        QuestDefinition::LastAutoQuestId = newest;
        manager.m_autoQuestCount = 1;
        manager.Activate(game());
        const bool retired = newest == 500001;
        EXPECT_EQ(Changes("au").size(), retired ? 1u : 0u);
        // Retiring counts as a completion at count 1, which records the three variables seen in
        // the pacing test and moves the count from 1 to 2.
        EXPECT_EQ(Changes("uv").size(), retired ? 3u : 0u);
        EXPECT_EQ(manager.m_autoQuestCount, retired ? 2 : 1);
    }
}

// Starts a quest that unlocks "unrestrict_clicks" and checks which parts of the tutorial lock go,
// and when the paid item is asked to be placed.
TEST_F(QuestActivationTest, UnrestrictClicksLiftsTheTutorialLockOnlyWhileItIsOn) {
    // The paid tutorial item, held in the inventory or placed in the town.
    constexpr int32_t kPaidItem = 9010;
    game().entities->LoadBlueprintsFromFile(std::string(TOWN_SOURCE_DIR) +
                                            "/tests/quests/fixtures/paid_item.json");
    game().entities->LoadBlueprintResources();
    // Declared before the service that writes to it, so it is still alive when the service is
    // destroyed.
    std::vector<std::string> placements;
    const ScopedService<PlacementService> recordPlacements(
        game().services.placements, std::make_unique<RecordingPlacements>(game(), placements));
    KXGUIElement* all = RestrictInteraction::RESTRICT_ALL_UI_ELEMENT();
    struct Case {
        bool locked;
        bool inInventory;
        bool placed;
        bool placementRequested;
    };
    // The placement is requested in one combination only: the lock is on, the item is in the
    // inventory, and none stands in the town. Each other row breaks one of these conditions.
    const Case cases[] = {
        {false, true, false, false},
        {true, false, false, false},
        {true, true, false, true},
        {true, true, true, false},  // last: the placed item stays in the town
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locked << c.inInventory << c.placed);
        LockFeatures({"unrestrict_clicks"});
        QuestManager& manager = Reload({}, {});
        Quest& quest = *manager.AddQuestDefinition(QuestDefinition::FromDict(
            QuestOf(140, R"(,"reward":null,"feature_unlocks":["unrestrict_clicks"])")));
        // A new inventory for each case, so an item from the case before cannot count as held.
        game().inventory = std::make_unique<PlayerInventory>();
        if (c.inInventory)
            game().inventory->AddItem(
                game().entities->Create(EntityType::BUILDING, kPaidItem, false), std::nullopt);
        if (c.placed)
            game().simulation->CreateSimulated(EntityType::BUILDING, kPaidItem,
                                               platform::Vector2(100.0f, 100.0f));
        // The tutorial lock whitelists the three sentinels, so nothing else can be tapped.
        Simulation& world = *game().simulation;
        // The GUI entry is added even when the lock is off. That case can then show that an unlock
        // without the lock leaves the whitelist alone.
        RestrictInteraction::AddWhitelistElement(all);
        if (c.locked) {
            RestrictInteraction::AddWhitelistExpansion(world,
                                                       RestrictInteraction::RESTRICT_EXPANSION_ID);
            RestrictInteraction::AddWhitelistSimulated(world, RestrictInteraction::RESTRICT_SIM_ID);
        }
        game().tutorialLocked = c.locked;
        placements.clear();
        manager.ActivateQuest(quest, game());
        EXPECT_TRUE(game().featureManager->CheckFeature("unrestrict_clicks"));
        EXPECT_FALSE(game().tutorialLocked);
        // Lifting the lock takes the entry out. Without the lock it is still there, even though
        // the feature was unlocked in the same way.
        EXPECT_EQ(RestrictInteraction::ContainsWhitelistElement(all), !c.locked);
        EXPECT_FALSE(world.Whitelisted());
        EXPECT_EQ(placements,
                  c.placementRequested
                      ? std::vector<std::string>{"end_tutorial_paymium_item_in_inventory"}
                      : std::vector<std::string>{});
        // Nothing has removed the entry in this case, so it is taken out by hand before the next
        // case adds it again.
        if (!c.locked) RestrictInteraction::RemoveWhitelistElement(all);
    }
}

// The lock flag and its three whitelist entries can disagree. The lift must cope with any missing
// entry, say which one it was, and still finish the quest's start.
TEST_F(QuestActivationTest, TheTutorialLiftTakesOutTheEntriesThereAndWarnsOfTheMissingOnes) {
    using R = RestrictInteraction;
    KXGUIElement* all = R::RESTRICT_ALL_UI_ELEMENT();
    Simulation& world = *game().simulation;
    struct Case {
        bool element;  // the block-everything entries whitelisted before the lift
        bool expansion;
        bool object;
        std::vector<std::string> warnings;
    };
    // The warnings come in a fixed order: GUI element, expansion, world object. Each entry that
    // was there drops its own line, so with all three present the list is empty.
    const Case cases[] = {
        {false,
         false,
         false,
         {"Tutorial lock lifted without its block-everything GUI element",
          "Tutorial lock lifted without its block-everything expansion entry",
          "Tutorial lock lifted without its block-everything world object entry"}},
        {true, false, true, {"Tutorial lock lifted without its block-everything expansion entry"}},
        {false,
         true,
         false,
         {"Tutorial lock lifted without its block-everything GUI element",
          "Tutorial lock lifted without its block-everything world object entry"}},
        {true, true, true, {}},
    };
    uint32_t did = 170;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.element << c.expansion << c.object);
        ++did;
        LockFeatures({"unrestrict_clicks"});
        QuestManager& manager = Reload({}, {});
        Quest& quest = *manager.AddQuestDefinition(QuestDefinition::FromDict(
            QuestOf(did, R"(,"reward":null,"feature_unlocks":["unrestrict_clicks"])")));
        if (c.element) R::AddWhitelistElement(all);
        if (c.expansion) R::AddWhitelistExpansion(world, R::RESTRICT_EXPANSION_ID);
        if (c.object) R::AddWhitelistSimulated(world, R::RESTRICT_SIM_ID);
        // The flag is on in every case, whichever entries are there, so the lift is always
        // attempted.
        game().tutorialLocked = true;
        log->ClearLines();
        EXPECT_NO_THROW(manager.ActivateQuest(quest, game()));
        // The activation went on past the lift to its unlock record.
        EXPECT_EQ(Changes("uf"), std::vector<std::string>{"uf"});
        EXPECT_TRUE(manager.IsQuestActivated(did));
        EXPECT_FALSE(game().tutorialLocked);
        // After the lift no entry is left, whether it had been there or not.
        EXPECT_FALSE(R::ContainsWhitelistElement(all));
        EXPECT_FALSE(R::ContainsWhitelistExpansion(world, R::RESTRICT_EXPANSION_ID));
        EXPECT_FALSE(R::ContainsWhitelistSimulated(world, R::RESTRICT_SIM_ID));
        // Other warnings may be logged during the start. Only texts that mention the tutorial lock
        // are compared, in the order logged.
        std::vector<std::string> warnings;
        for (const std::string& text : log->Texts(platform::LogLevel::Warning))
            if (text.find("Tutorial lock") != std::string::npos) warnings.push_back(text);
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST_F(QuestActivationTest, AResidentUnlockBringsInOnlyMissingResidentsOfBuildingsInTheTown) {
    // The house (10) houses the Gardener (201), who is in the town already. A loaded game always
    // has its saved units list.
    game().simulation->CreateSimulated(EntityType::BUILDING, 10, platform::Vector2(70.0f, 70.0f));
    const DictPtr farm = game().gameState->Get("farm").AsDictionary();
    // The list is created only if the test town has none, so saved units that are already there
    // are kept.
    if (!farm->Find("units")) farm->Set("units", List::Create());
    // Looks the list up again on each call and gives 0 when there is none, so no pointer is held
    // across an activation that may change the state.
    auto unitCount = [this] {
        const Value* units = game().gameState->Find("farm")->AsDictionary()->Find("units");
        return units && units->IsList() ? units->AsList()->Count() : size_t{0};
    };
    struct Case {
        uint32_t did;
        const char* unlocks;
        bool gardenerAway;  // the Gardener leaves the town first
        bool warned;
        size_t added;  // saved units
    };
    // The first case changes nothing, as the resident is there. The second names a building that
    // is not in the town and only warns. The third takes the Gardener away first, so exactly one
    // saved unit is added.
    const Case cases[] = {
        {150, "[10]", false, false, 0},
        {151, "[999]", false, true, 0},
        {152, "[10]", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.did) + " " + c.unlocks);
        if (c.gardenerAway) {
            Simulated* gardener = game().simulation->FindSimulated(std::optional<int32_t>(201));
            // The asserts stop the test before a null pointer is followed, and confirm that the
            // Gardener is really gone before the quest starts.
            ASSERT_NE(gardener, nullptr);
            game().simulation->RemoveSimulated(*gardener);
            ASSERT_EQ(game().simulation->FindSimulated(std::optional<int32_t>(201)), nullptr);
        }
        QuestManager& manager = Reload({}, {});
        log->ClearLines();
        // Counted just before the start, because the number of units saved earlier is not fixed.
        // Only the difference is checked.
        const size_t units = unitCount();
        Quest& quest = *manager.AddQuestDefinition(QuestDefinition::FromDict(
            QuestOf(c.did, std::string(R"(,"reward":null,"resident_unlocks":)") + c.unlocks)));
        manager.ActivateQuest(quest, game());
        // The text searched for names building 999 in every case, so the other two cases check
        // that this warning does not appear.
        EXPECT_EQ(log->Contains(platform::LogLevel::Warning,
                                "Quest " + std::to_string(c.did) +
                                    ": resident unlock building 999 is not in the town"),
                  c.warned);
        EXPECT_EQ(unitCount(), units + c.added);
        // The missing Gardener moves in, in the town and in the saved units.
        EXPECT_NE(game().simulation->FindSimulated(std::optional<int32_t>(201)), nullptr);
    }
}

}  // namespace
}  // namespace town::test
