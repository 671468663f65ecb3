/*
 * Quest records are followed here from their saved JSON to the game they act on. The plain tests
 * write a record, read it back through the shared persisted-action reader, build its trigger, and
 * confirm it into a saved-game dictionary. The replay fixture applies records to a live quest
 * manager, where a start has to come before the progress and completion that build on it. The last
 * test joins both sides: Apply changes the running game, Confirm changes the saved dictionary, and
 * neither call stands in for the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "content/ResourceManager.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "quests/ConditionFixture.h"
#include "quests/Quest.h"
#include "quests/QuestAction.h"
#include "quests/QuestManager.h"
#include "services/store/Config.h"
#include "support/LogCapture.h"
#include "support/RecordingCommunityEvents.h"
#include "support/ScopedService.h"
#include "support/StaticStateGuard.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

using ConditionType = QuestProgressAction::ConditionType;

std::string Text(const DictPtr& dict) { return Json::Write(Value(dict)); }
std::string Text(const Value& value) { return Json::Write(value); }

// The object is left open on purpose: a case appends its own fields and the closing brace. Saved
// forms are compared as text, so the order of these keys is part of what is checked.
constexpr const char* kEnvelope =
    R"({"ts":0,"type":"%","target":"00000000-0000-0000-0000-000000000000","tag":null,)";

// Replaces the single percent sign with the type code, so "qs" gives a text starting
// {"ts":0,"type":"qs". The code may have any length, since one character is replaced by the whole
// string.
std::string Envelope(const std::string& code) {
    std::string text = kEnvelope;
    return text.replace(text.find('%'), 1, code);
}

// Reads through the general action reader, which has to pick the class from "type". The cast gives
// null when the result is not a quest action, so a caller that goes on to use the record should
// check it first.
std::shared_ptr<QuestAction> Read(const std::string& json) {
    return std::dynamic_pointer_cast<QuestAction>(
        PersistedActionBuffer::PersistedAction::FromDict(Dict(json)));
}

TEST(QuestActionTest, SavedFormsTriggersAndReadersOfTheThreeRecords) {
    auto labels = Dict(R"({"10":["house-1"]})");
    struct Case {
        std::shared_ptr<QuestAction> record;
        std::string json;
        const char* trigger;
    };
    // The progress cases pin two edge cases of the id list: duplicates are kept in order, [2,2,3],
    // and a null list is written as [] and not as null. Times that are not set are written as null
    // instead of being left out.
    const Case cases[] = {
        {std::make_shared<QuestStartAction>(7, 5, std::nullopt),
         Envelope("qs") + R"("did":7,"start_time":5,"completion_time":null})", "QuestStartAction"},
        {std::make_shared<QuestProgressAction>(
             7, 5, std::nullopt, ConditionType::END,
             std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{2, 2, 3})),
         Envelope("qp") + R"("did":7,"start_time":5,"completion_time":null,)"
                          R"("condition_type":"e","condition_ids":[2,2,3]})",
         "QuestProgressAction"},
        {std::make_shared<QuestProgressAction>(7, std::nullopt, std::nullopt, ConditionType::START,
                                               nullptr),
         Envelope("qp") + R"("did":7,"start_time":null,"completion_time":null,)"
                          R"("condition_type":"s","condition_ids":[]})",
         "QuestProgressAction"},
        {std::make_shared<QuestCompleteAction>(7, 5, 9, nullptr, labels),
         Envelope("qc") + R"("did":7,"start_time":5,"completion_time":9,"reward":null,)"
                          R"("building_labels":{"10":["house-1"]}})",
         "QuestCompleteAction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(Text(c.record->ToDict()), c.json);
        auto read = Read(c.json);
        // Has to stop the test here, because the next lines dereference the record.
        ASSERT_NE(read, nullptr);
        // Writing the read record again must give the same text, which shows that no field is lost
        // or changed on the way in.
        EXPECT_EQ(Text(read->ToDict()), c.json);
        EXPECT_FALSE(read->IsUserInitiated());
        EXPECT_EQ(read->Target(), Identity::Null());
        // The trigger is the class name with "quest_id" alone, whatever data is given.
        const TriggerPtr trigger = c.record->CreateTrigger(Dict(R"({"other":1})"));
        EXPECT_EQ(trigger->Type(), c.trigger);
        // The "other" key passed in must not show up; the id 7 comes from the record.
        EXPECT_EQ(Text(trigger->Data()), R"({"quest_id":7})");
        // The record's own trigger helper builds the same trigger for later use.
        const TriggerPtr later = c.record->Triggerable().BuildTrigger(
            c.trigger, [&](DictPtr& data) { c.record->AddMoreDataToTrigger(data); }, std::nullopt,
            std::nullopt);
        EXPECT_EQ(Text(later->Data()), R"({"quest_id":7})");
    }
}

TEST(QuestActionTest, ARewardTravelsInTheCompletionRecord) {
    auto reward = Reward::FromDict(Dict(R"({"resources":{"3":40}})"));
    QuestCompleteAction record(8, 1, 2, reward, nullptr);
    const std::string json = Text(record.ToDict());
    auto read = std::dynamic_pointer_cast<QuestCompleteAction>(Read(json));
    ASSERT_NE(read->GetReward(), nullptr);
    // Reading builds a new Reward, so the two are compared by their saved form and not by pointer.
    EXPECT_EQ(Text(read->GetReward()->ToDict()), Text(reward->ToDict()));
    EXPECT_EQ(Text(read->ToDict()), json);
}

// Covers both directions of the conversion, since a bad letter can come from a save and a bad enum
// value from code.
TEST(QuestActionTest, ConditionTypesOtherThanStartOrEndAreRefused) {
    try {
        // The refusal has to come out of the reader itself, before a record exists. Were "x"
        // accepted, the next line would report the failure.
        Read(Envelope("qp") + R"("did":7,"start_time":null,"completion_time":null,)"
                              R"("condition_type":"x","condition_ids":[]})");
        ADD_FAILURE() << "read";
    } catch (const ArgumentException& error) {
        // The message is compared exactly, including its two spaces before the value.
        EXPECT_STREQ(error.what(), "Unrecognized condition type string:  x");
    }
    try {
        // The cast makes a value with no letter of its own; the error then shows it as the number
        // 4.
        QuestProgressAction::ConditionTypeToString(static_cast<ConditionType>(4));
        ADD_FAILURE() << "written";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Unrecognized condition type:  4");
    }
    EXPECT_EQ(QuestProgressAction::ConditionTypeFromString("s"), ConditionType::START);
    EXPECT_EQ(QuestProgressAction::ConditionTypeToString(ConditionType::END), "e");
}

// Confirm edits the saved dictionary alone, so no Game is needed here.
TEST(QuestActionTest, ConfirmWritesTheFirstSavedEntryOfTheQuest) {
    struct Case {
        const char* name;
        std::shared_ptr<QuestAction> record;
        const char* savedBefore;  // farm "quests"
        const char* savedAfter;
    };
    // One list serves both progress cases. The repeated 4 shows that Confirm stores the ids as
    // given, without merging duplicates.
    const auto ids = std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{4, 4});
    // The expected texts also fix key order: a key already in the entry keeps its place and new
    // ones are appended. In the first case "start_time" changes from null to 5 in place while
    // "completion_time" lands at the end, and the second entry with did 7 stays as it was. A
    // missing entry is treated differently by type: start leaves the list alone, progress adds an
    // entry with both condition lists.
    const Case cases[] = {
        {"start sets the times and reminded, first entry only",
         std::make_shared<QuestStartAction>(7, 5, std::nullopt),
         R"([{"did":7,"start_time":null,"reminded":false},{"did":7,"start_time":null}])",
         R"([{"did":7,"start_time":5,"reminded":true,"completion_time":null},)"
         R"({"did":7,"start_time":null}])"},
        {"no entry: nothing but the last action", std::make_shared<QuestStartAction>(7, 5, 6),
         R"([{"did":8}])", R"([{"did":8}])"},
        {"end progress of a quest without an entry makes one",
         std::make_shared<QuestProgressAction>(7, 5, std::nullopt, ConditionType::END, ids),
         R"([])",
         R"([{"did":7,"start_time":5,"conditions":{"met_start_condition_ids":[],)"
         R"("met_end_condition_ids":[4,4]},"completion_time":null,"reminded":true}])"},
        {"start progress replaces that side only",
         std::make_shared<QuestProgressAction>(7, std::nullopt, std::nullopt, ConditionType::START,
                                               ids),
         R"([{"did":7,"conditions":{"met_start_condition_ids":[1],"met_end_condition_ids":[2]}}])",
         R"([{"did":7,"conditions":{"met_start_condition_ids":[4,4],"met_end_condition_ids":[2]},)"
         R"("start_time":null,"completion_time":null,"reminded":true}])"},
        {"completion without a reward writes no reward",
         std::make_shared<QuestCompleteAction>(7, 5, 9, nullptr, nullptr), R"([{"did":7}])",
         R"([{"did":7,"start_time":5,"completion_time":9,"reminded":true}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictPtr state = Dict(std::string(R"({"farm":{"quests":)") + c.savedBefore + "}}");
        c.record->Confirm(state);
        const DictPtr farm = state->Get("farm").AsDictionary();
        EXPECT_EQ(Text(farm->Get("quests")), c.savedAfter);
        EXPECT_TRUE(farm->ContainsKey("last_action"));
        // Two keys, "quests" and "last_action", mean that Confirm added nothing else to the farm,
        // such as resources for a completion without a reward.
        EXPECT_EQ(farm->Count(), 2u) << Text(state);
    }
}

// Replays onto a bare game whose quest manager holds the chain fixture.
class QuestActionReplayTest : public ::testing::Test {
  protected:
    // The path is set before the quest manager is built, and no later step of the fixture loads
    // quests explicitly. Swapping the two could leave the manager without the chain.
    void SetUp() override {
        Config::QUESTS_PATH = std::vector<std::string>{std::string(TOWN_SOURCE_DIR) +
                                                       "/tests/quests/fixtures/chain.json"};
        game_.questManager = std::make_shared<QuestManager>();
        game_.gameState = Dict(R"({"farm":{"quests":[]}})");
    }
    QuestManager& Manager() { return *game_.questManager; }

    // Declared first and so destroyed last, after the game and its quest manager. SetUp changes
    // the static Config::QUESTS_PATH and nothing in this class sets it back by hand.
    StaticStateGuard guard_;
    LogCapture log_;
    Game game_;
};

// The steps build on one another: the start activates quest 102, progress fills its end side, and
// completion takes it out of the active set.
TEST_F(QuestActionReplayTest, ReplayedRecordsMoveTheQuestThroughTheSets) {
    QuestStartAction(102, 50, std::nullopt).Apply(game_, 0);
    EXPECT_TRUE(Manager().IsQuestActivated(102));
    EXPECT_EQ(Manager().GetQuest(102)->StartTime(), 50u);
    EXPECT_EQ(Manager().GetQuest(102)->CompletionTime(), std::nullopt);

    auto ids = std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{2});
    QuestProgressAction(102, 50, std::nullopt, ConditionType::END, ids).Apply(game_, 0);
    EXPECT_EQ(Manager().GetQuest(102)->EndProgress().MetIds(), std::vector<uint32_t>{2});
    // END ids must not leak into the start side, which stays empty.
    EXPECT_TRUE(Manager().GetQuest(102)->StartProgress().MetIds().empty());

    // A completion without a reward gives nothing (and needs no resource manager).
    QuestCompleteAction(102, 50, 60, nullptr, nullptr).Apply(game_, 0);
    EXPECT_FALSE(Manager().IsQuestActivated(102));
    EXPECT_TRUE(Manager().IsQuestCompleted(102));
    // The time is the 60 carried by the record, as a replay must keep the original moment.
    EXPECT_EQ(Manager().GetQuest(102)->CompletionTime(), 60u);
}

// An id without a quest must leave both sets alone and not throw. The two warnings differ in their
// prefix, so each record type is seen to report for itself.
TEST_F(QuestActionReplayTest, ReplayingAnUnknownQuestOnlyWarns) {
    QuestStartAction(999, 5, std::nullopt).Apply(game_, 0);
    QuestProgressAction(999, 5, std::nullopt, ConditionType::START, nullptr).Apply(game_, 0);
    EXPECT_EQ(Manager().GetNumberOfActiveQuests(), 0);
    EXPECT_FALSE(Manager().IsQuestCompleted(999));
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Warning,
                              "QuestAction.Apply - Quest 999 does not exist in the questList."));
    EXPECT_TRUE(
        log_.Contains(platform::LogLevel::Warning,
                      "QuestProgressAction.Apply - Quest 999 does not exist in the questList."));
}

TEST_F(QuestActionReplayTest, ACompletionTellsTheCommunityEventsWhenFirstPerformed) {
    std::vector<uint32_t> told;
    // Held in an optional so that the replacement can be ended by reset before the result is
    // checked. The callback refers to told, which is declared earlier and therefore outlives it.
    std::optional<test::ScopedService<CommunityEventService>> saved;
    saved.emplace(game_.services.communityEvents,
                  std::make_unique<test::RecordingCommunityEvents>(
                      [&](uint32_t questId) { told.push_back(questId); }));
    QuestCompleteAction record(100, 1, 2, nullptr, nullptr);
    record.Process(game_);  // no community events: nothing to tell
    game_.communityEventManager = std::make_shared<CommunityEventManager>(nullptr);
    // Same record, but the game now has a community event manager, so this call must report quest
    // 100. A single entry in told at the end proves that the first call reported nothing.
    record.Process(game_);
    saved.reset();
    EXPECT_EQ(told, std::vector<uint32_t>{100});
}

TEST(QuestActionTownTest, AReplayedCompletionGivesItsRewardToTheLiveAndTheSavedGame) {
    TestTown town;
    // The directory and save file have to be in place before LoadGame is asked for the "replay"
    // player.
    platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + "replay");
    platform::FileSystem::WriteFileAtomic(
        *Player::PlayerCacheFile("replay", "game.json"),
        *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                           "/tests/gamestate/fixtures/game.json"));
    Game& game = town.LoadGame("replay");
    // Read before the replay, so the check below is a difference of 50 and does not depend on the
    // balance in the fixture.
    const int32_t coins = game.resourceManager->Query(3);
    auto reward = Reward::FromDict(Dict(R"({"resources":{"3":50}})"));
    // The completion needs an active quest to move, hence the start first and the ASSERT after it.
    QuestStartAction(1001, 10, std::nullopt).Apply(game, 0);
    ASSERT_TRUE(game.questManager->IsQuestActivated(1001));
    QuestCompleteAction record(1001, 10, 20, reward, nullptr);
    record.Apply(game, 0);
    EXPECT_TRUE(game.questManager->IsQuestCompleted(1001));
    EXPECT_FALSE(game.questManager->IsQuestActivated(1001));
    EXPECT_EQ(game.resourceManager->Query(3), coins + 50);

    // Apply has already raised the live balance; this step writes the reward into the saved
    // dictionary, where the earned coins must then read 550.
    record.Confirm(game.gameState);
    const ListPtr resources = game.gameState->Get("farm").AsDictionary()->Get("resources").AsList();
    EXPECT_NE(Text(Value(resources)).find(R"("did":3,"name":"Coins","amount_earned":550)"),
              std::string::npos)
        << Text(Value(resources));
}

}  // namespace
}  // namespace town::test
