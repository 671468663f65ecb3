// Quest dialogs on a test town, one per-frame step a frame on the fake clock: postponed entries
// leave in order when due, and each sequence kind queues its records on the dialog queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/QuestDialogInputData.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "quests/BakeryTown.h"
#include "quests/ConditionFixture.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "quests/QuestTemplate.h"
#include "support/KnownCostumes.h"
#include "support/ScopedService.h"
#include "world/simulation/TriggerRouter.h"

namespace town::test {
namespace {

using platform::LogLevel;

// Quest 42 of dialog package 1 (the demo "Dialogs" sheet: sequence 1 a chat and a quest start,
// 2 a chat): it starts at once and ends on a tap of "go".
DictPtr Quest42(const std::string& startDialog, const std::string& endDialog) {
    return Dict(R"({"did":42,"dialog_package_did":1,
        "start":{"conditions":{"type":"constant","id":1,"value":1})" +
                startDialog + R"(},
        "end":{"conditions":{"type":"button_tap","id":2,"button_id":"go"})" +
                endDialog + R"(},"reward":null})");
}

class QuestDialogsTest : public BakeryTown {
  protected:
    // The demo's welcome quest, which starts with the quests, without its start chat: the
    // records a case queues are the only ones.
    void SetUp() override {
        BakeryTown::SetUp();
        quests().AddQuestDefinition(
            QuestDefinition::FromDict(Dict(R"({"did":1000,"dialog_package_did":0,
            "start":{"conditions":{"type":"constant","id":1,"value":1}},
            "end":{"conditions":{"type":"button_tap","id":2,"button_id":"quest"}},"reward":null})")));
    }
    QuestManager& quests() { return *game().questManager; }
    DialogPackageManager& dialogs() { return *game().dialogPackageManager; }
    // One frame: the town and its clock advance 0.1 s, then the quest manager's step.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            script->Town().Frame();
            quests().OnUpdate(game());
        }
    }
    // The queued records as "type@sequence".
    std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (const auto& record : dialogs().DialogInputs())
            out.push_back(record->Type() + "@" + std::to_string(record->SequenceId()));
        return out;
    }
    void StartQuest42(const std::string& startDialog, const std::string& endDialog) {
        quests().AddQuestDefinition(QuestDefinition::FromDict(Quest42(startDialog, endDialog)));
        quests().Activate(game());
        ASSERT_TRUE(quests().IsQuestActivated(42));
    }
    using Strings = std::vector<std::string>;
};

TEST_F(QuestDialogsTest, AnEndDialogWaitsBehindItsStartDialogAndEachLeavesOnItsOwnFrame) {
    // Central European time, so that a due time kept in local time would show.
    const char* previous = std::getenv("TZ");
    const std::optional<std::string> savedZone =
        previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    struct RestoreZone {
        const std::optional<std::string>& zone;
        ~RestoreZone() {
            if (zone)
                setenv("TZ", zone->c_str(), 1);
            else
                unsetenv("TZ");
            tzset();
        }
    } restoreZone{savedZone};
    // A UTC instant just before the clocks in central Europe go forward: a due time kept in
    // local time would wait an hour longer.
    script->Town().Clock().SetUnixSeconds(1774745995);  // 2026-03-29 00:59:55 UTC
    StartQuest42(R"(,"dialog_sequence_id":1,"postpone":5)", R"(,"dialog_sequence_id":2)");
    Frames(10);
    game().triggerRouter->RouteTrigger(Tap("go"), game());
    ASSERT_TRUE(quests().IsQuestCompleted(42));
    EXPECT_TRUE(quests().QuestContainsPostponedDialog(42));

    Frames(39);  // 4.9 s after the start
    EXPECT_EQ(Queued(), Strings{});
    Frames(1);
    EXPECT_EQ(Queued(), (Strings{"character@1", "quest_start@1"}));
    Frames(1);
    EXPECT_EQ(Queued(), (Strings{"character@1", "quest_start@1", "character@2"}));
    EXPECT_FALSE(quests().QuestContainsPostponedDialog(42));

    auto start = std::dynamic_pointer_cast<QuestDialogInputData>(dialogs().DialogInputs()[1]);
    EXPECT_EQ(start->QuestId(), 42u);
    EXPECT_EQ(Json::Write(Value(start->ContextData())), R"({"rewards":[]})");
    EXPECT_EQ(MVUtils::LoadString(start->PromptData(), "title"), "A home in town");
}

TEST_F(QuestDialogsTest, ASequenceZeroEntryHoldsItsTrackerBackAndQueuesNothing) {
    StartQuest42(R"(,"postpone":3)", "");
    EXPECT_FALSE(quests().ActiveQuestDidsNotInPostponed().Contains(42));
    Frames(29);
    EXPECT_FALSE(quests().ActiveQuestDidsNotInPostponed().Contains(42));
    Frames(1);
    EXPECT_TRUE(quests().ActiveQuestDidsNotInPostponed().Contains(42));
    EXPECT_EQ(Queued(), Strings{});
}

TEST_F(QuestDialogsTest, TwoLevelUpsShowTheirOwnLevelAndRewards) {
    auto gems = Reward::FromDict(Dict(R"({"resources":{"2":1}})"));
    auto coins = Reward::FromDict(Dict(R"({"resources":{"3":9}})"));
    quests().QueueDialogSequences(5, QuestManager::LEVEL_UP_SEQUENCE, {gems}, 0,
                                  QuestManager::LEVEL_UP_SEQUENCE);
    quests().QueueDialogSequences(6, QuestManager::LEVEL_UP_SEQUENCE, {coins}, 0,
                                  QuestManager::LEVEL_UP_SEQUENCE);
    Frames(2);
    ASSERT_EQ(Queued(), (Strings{"level_up@4294967295", "level_up@4294967295"}));
    auto first = std::dynamic_pointer_cast<LevelUpDialogInputData>(dialogs().DialogInputs()[0]);
    auto second = std::dynamic_pointer_cast<LevelUpDialogInputData>(dialogs().DialogInputs()[1]);
    EXPECT_EQ(first->NewLevel(), 5);
    EXPECT_EQ(first->Rewards(), std::vector<RewardPtr>{gems});
    EXPECT_EQ(second->NewLevel(), 6);
    EXPECT_EQ(second->Rewards(), std::vector<RewardPtr>{coins});
}

TEST_F(QuestDialogsTest, ARefusedBatchIsNotRetried) {
    quests().QueueDialogSequences(1, 2, {}, 0, 42);
    quests().QueueDialogSequences(1, 2, {}, 0, 43);
    Frames(3);
    EXPECT_EQ(Queued(), Strings{"character@2"});
    EXPECT_TRUE(quests().Postponed().empty());
    EXPECT_TRUE(
        log->Contains(LogLevel::Error, "Adding a sequence that is already active!? Is this ok?"));
}

TEST_F(QuestDialogsTest, TheRandomQuestStartRebuildsAMissingPromptWithAPluralTitle) {
    KXSettings::State settings = KXSettings::SaveState();
    settings.enableRandomQuests = true;
    KXSettings::RestoreState(settings);
    SetLevel(3);  // the count is 2
    QuestDefinition::LastRandomQuestId = 400002;
    auto made =
        QuestDefinition::ParseRandomTemplate(QuestTemplate::FromDict(Dict(BREAD_TEMPLATE)), game());
    ASSERT_NE(quests().AddQuestDefinition(made), nullptr);
    QuestDefinition::StartInputPrompts.clear();  // as after a reload

    quests().AddDialogSequences(game(), 0, QuestDefinition::RANDOM_QUEST_START_DIALOG, {}, 400002,
                                true);
    ASSERT_EQ(Queued(), Strings{"quest_start@10000"});
    auto record = std::dynamic_pointer_cast<QuestDialogInputData>(dialogs().DialogInputs()[0]);
    EXPECT_EQ(record->QuestId(), 400002u);
    EXPECT_EQ(record->PromptData(), QuestDefinition::StartInputPrompts.at(400002));
    EXPECT_EQ(Json::Write(Value(record->PromptData())),
              R"({"type":"quest_start","title":"Bring 2 Loaves of bread","icon":"IconBread.png"})");

    // The completion prompt is still there: it is used as it is.
    const DictPtr complete = QuestDefinition::CompleteInputPrompts.at(400002);
    quests().AddDialogSequences(game(), 0, QuestDefinition::RANDOM_QUEST_END_DIALOG, {}, 400002,
                                true);
    ASSERT_EQ(dialogs().GetNumQueuedDialogInputs(), 2u);
    EXPECT_EQ(
        std::dynamic_pointer_cast<QuestDialogInputData>(dialogs().DialogInputs()[1])->PromptData(),
        complete);
}

TEST_F(QuestDialogsTest, TheCostumeDialogNamesTheCostumeAndAnUnknownOneQueuesNothing) {
    // The fixture language table: "key,text" rows below the header and type lines.
    Language::SheetEntries texts;
    std::istringstream table(*platform::FileSystem::ReadAllText(
        std::string(TOWN_SOURCE_DIR) + "/tests/quests/fixtures/Language.csv"));
    std::string line;
    for (int skip = 0; skip < 2 && std::getline(table, line); ++skip) {
    }
    while (std::getline(table, line))
        if (const auto comma = line.find(','); comma != std::string::npos)
            texts[line.substr(0, comma)] = line.substr(comma + 1);
    Language::SetCurrentSheet(texts);
    {
        const ScopedService<CostumeService> hat(
            game().services.costumes,
            std::make_unique<KnownCostumes>(
                game(), std::map<int32_t, CostumeService::CostumeFacts>{
                            {77, {"Straw hat", std::string("PortraitHat.png")}}}));
        quests().AddDialogSequences(game(), 77, QuestManager::COSTUME_UNLOCKED_SEQUENCE, {},
                                    QuestManager::COSTUME_UNLOCKED_SEQUENCE, true);
        quests().AddDialogSequences(game(), 78, QuestManager::COSTUME_UNLOCKED_SEQUENCE, {},
                                    QuestManager::COSTUME_UNLOCKED_SEQUENCE, true);
    }

    ASSERT_EQ(Queued(), Strings{"found_item@4294967295"});
    auto found = std::dynamic_pointer_cast<FoundItemDialogInputData>(dialogs().DialogInputs()[0]);
    Language::SetCurrentSheet({});
    EXPECT_EQ(found->Title(), "New recipe!");
    EXPECT_EQ(found->Message(), "You can now make Straw hat.");
    EXPECT_EQ(found->Icon(), "PortraitHat.png");
    EXPECT_EQ(found->SoundBeat(), "Beat_FoundRecipe");
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "No costume 78 for its unlocked dialog"));
}

TEST_F(QuestDialogsTest, AnUnknownPackageIsLoggedQueuesNothingAndStillAsksToShow) {
    int shown = 0;
    quests().SetOnShowDialogCallback([&shown] { ++shown; });
    quests().AddDialogSequences(game(), 9, 5, {}, 42, true);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "No dialog package 9 for quest 42"));
    EXPECT_EQ(Queued(), Strings{});
    Frames(1);
    EXPECT_EQ(shown, 1);

    // Sequence 0 does nothing at all, not even ask to show.
    quests().AddDialogSequences(game(), 1, 0, {}, 42, true);
    Frames(1);
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace town::test
