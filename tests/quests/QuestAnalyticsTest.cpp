// The quest manager's analytics: a quest's and an auto quest's start and completion events with
// the record's times and the auto quest's counted goods, and the costume unlock event.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/PersistedActionBuffer.h"
#include "quests/AutoQuestTown.h"
#include "quests/ConditionFixture.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "support/AnalyticsRecord.h"
#include "support/KnownCostumes.h"
#include "support/ScopedService.h"
#include "support/SkippingUnlocks.h"
#include "support/StaticStateGuard.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

// Runs quests in an auto quest town while a recorder collects what is sent to the two analytics
// outputs. A test first calls TakeEvents to drop earlier events, then acts, then calls it again to
// see just the events of that act.
class QuestAnalyticsTest : public AutoQuestTown {
  protected:
    void SetUp() override {
        AutoQuestTown::SetUp();
        PlayWithAutoQuests();
        // Recording starts last, once the town is set up and auto quests are in play.
        record.emplace(false);
    }
    void TearDown() override {
        // The recorder goes before the town is torn down, the reverse of SetUp.
        record.reset();
        AutoQuestTown::TearDown();
    }
    QuestManager& quests() { return *game().questManager; }
    void SetTime(int64_t seconds) { script->Town().Clock().SetUnixSeconds(seconds); }
    // Each stat since the last call as "backend key data", then each event as "events name
    // parameters".
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        for (const std::string& stat : record->StatData()) out.push_back("backend " + stat);
        for (const std::string& event : test::AnalyticsRecord::Events())
            out.push_back("events " + event);
        // Without clearing, the next call would return these events again and every later
        // comparison would fail.
        record->Clear();
        return out;
    }
    // Counts the unlock records still waiting in the action buffer. Each comparison adds 0 or 1.
    size_t CostumeUnlockRecords() {
        size_t count = 0;
        for (const auto& action : game().actionBuffer->GetAllUnackedActions())
            count += action->Type() == "uc";
        return count;
    }

    StaticStateGuard guard;
    std::optional<test::AnalyticsRecord> record;
};

// An end chunk crafting the count of the resource.
std::string Craft(int id, int resource, int count) {
    // Craft(1, kTeaDid, 2) gives
    // {"conditions":{"type":"auto_quest_craft_collect","id":1,"resource_id":114,"count":2}}. It
    // has no trailing comma, so callers put one between chunks.
    return R"({"conditions":{"type":"auto_quest_craft_collect","id":)" + std::to_string(id) +
           R"(,"resource_id":)" + std::to_string(resource) + R"(,"count":)" +
           std::to_string(count) + "}}";
}

// Quests are activated and completed by direct calls, so the conditions in the chunks are never
// met by play; they matter for the goods that the events count.
TEST_F(QuestAnalyticsTest, StartsAndCompletionsSendTheirEventsWithTheCountedGoods) {
    const std::string tap = R"({"conditions":{"type":"button_tap","id":1,"button_id":"go"}})";
    const std::string allDone =
        R"({"conditions":{"type":"auto_quest_all_done","id":9,"quest_id":500001}})";
    struct Case {
        const char* name;
        uint32_t did;
        std::string end;  // the end chunks
        std::vector<std::string> started;
        std::vector<std::string> completed;
    };
    // These prefixes leave their object open: a start event closes it with one brace, a completion
    // appends the duration and reward first. The mission name is the quest's tag, "garden_1", and
    // not its name, "Garden".
    const std::string garden =
        R"({"missionName":"garden_1","missionID":"42","missionType":"quest")";
    const std::string bake =
        R"({"missionName":"auto_1","missionID":"500001","missionType":"quest")";
    const std::string brew =
        R"({"missionName":"auto_1","missionID":"500002","missionType":"quest")";
    // Two objects stay open here. Without counted goods "}}" closes them; with goods the
    // "food_tasks" object comes first and needs a brace of its own.
    const std::string autoquest = R"({"autoquest":{"name":"Bake","id":1,"character_id":201)";
    // The 90 seconds are the gap between the two clock settings in the loop, 1'700'000'090 -
    // 1'700'000'000.
    const std::string duration = R"(,"missionDuration":90,"reward":)";
    // The event-analytics form of the drawn reward of 5 coins.
    const std::string coins =
        R"({"rewardProducts":{"items":[{"name":"Coins","type":"resource","amount":5}]}}})";
    // A plain quest sends one start event and no backend stat. An auto quest sends a backend stat
    // and its missionStarted event twice, and the table expects both copies. On completion each
    // case has one of either kind.
    const Case cases[] = {
        {"a quest",
         42,
         tap,
         {"events missionStarted " + garden + "}"},
         {R"(backend quest_completed {"quest":{"name":"Garden","tag":"garden_1","id":42,)"
          R"("branch":"main"},"reward":{"gold_amount":5}})",
          "events missionCompleted " + garden + duration + coins}},
        // The craft chunk counts; the all-done chunk is the last.
        {"an auto quest crafting tea",
         500001,
         Craft(1, kTeaDid, 2) + "," + allDone,
         {"backend autoquest_started " + autoquest + R"(,"food_tasks":{"114":2}}})",
          "events missionStarted " + bake + "}", "events missionStarted " + bake + "}"},
         {"backend autoquest_completed " + autoquest +
              R"(,"food_tasks":{"114":2}},)"
              R"("reward":{"gold_amount":5}})",
          "events missionCompleted " + bake + duration + coins}},
        // A tap counts nothing, and the last chunk is never counted, even a craft.
        {"an auto quest without a counted chunk",
         500002,
         tap + "," + Craft(2, kTeaDid, 3),
         {"backend autoquest_started " + autoquest + "}}", "events missionStarted " + brew + "}",
          "events missionStarted " + brew + "}"},
         {"backend autoquest_completed " + autoquest + R"(},"reward":{"gold_amount":5}})",
          "events missionCompleted " + brew + duration + coins}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The id range decides which identity keys the definition gets: 42 is a plain quest with a
        // branch, while 500001 and 500002 carry the auto quest id and character.
        const bool autoQuest = c.did >= QuestDefinition::AUTO_QUEST_ID_START;
        const std::string identity =
            autoQuest
                ? R"("name":"Bake","tag":"auto_1","auto_quest_id":1,"auto_quest_char_id":201,)"
                : R"("name":"Garden","tag":"garden_1","branch":"main",)";
        // "chunk" is true, so "end" must be an array, into which the case's chunks are pasted. The
        // reward of 5 of resource 3 is what the events report as 5 coins.
        Quest* quest = quests().AddQuestDefinition(QuestDefinition::FromDict(
            Dict(R"({"did":)" + std::to_string(c.did) + "," + identity +
                 R"("dialog_package_did":1,"chunk":true,"reward":{"resources":{"3":5}},
                 "start":{"conditions":{"type":"constant","id":1,"value":1}},
                 "end":{"array":[)" +
                 c.end + R"(],"dialog_sequence_id":null}})")));
        ASSERT_NE(quest, nullptr);
        SetTime(1'700'000'000);
        // Drops whatever adding the definition or the previous case has sent.
        TakeEvents();
        quests().ActivateQuest(*quest, game());
        // The order within each output is checked, but not which output was served first, as
        // TakeEvents lists the backend stats ahead of the events.
        EXPECT_EQ(TakeEvents(), c.started);
        // The clock moves between start and completion, since the duration is taken from the
        // recorded times.
        SetTime(1'700'000'090);
        quests().CompleteQuest(*quest, game());
        EXPECT_EQ(TakeEvents(), c.completed);
    }
}

// Costume 77 is known and 78 is not. Both must be unlocked, but an event needs the costume's
// facts, so 78 gets none.
TEST_F(QuestAnalyticsTest, AnUnknownCostumeIsUnlockedWithoutItsEvent) {
    // The third fact, 201, is the character id that the event must carry.
    const ScopedService<CostumeService> find(
        game().services.costumes,
        std::make_unique<KnownCostumes>(game(), std::map<int32_t, CostumeService::CostumeFacts>{
                                                    {77, {"Straw hat", std::nullopt, 201}}}));
    const ScopedService<UnlockService> unlock(
        game().services.unlocks,
        std::make_unique<SkippingUnlocks>(game(), SkippingUnlocks::Kind::Costume));
    Quest* quest = quests().AddQuestDefinition(QuestDefinition::FromDict(Dict(R"({"did":43,
        "tag":"garden_2","dialog_package_did":1,"reward":null,"costume_unlocks":[77,78],
        "start":{"conditions":{"type":"constant","id":1,"value":1}},
        "end":{"conditions":{"type":"button_tap","id":2,"button_id":"go"}}})")));
    // The buffer may already hold unlock records, so the check below looks at the increase.
    const size_t before = CostumeUnlockRecords();
    TakeEvents();
    quests().ActivateQuest(*quest, game());
    const std::vector<std::string> events = TakeEvents();
    // Two new records, one for each costume, although a single event follows.
    EXPECT_EQ(CostumeUnlockRecords(), before + 2);
    // Activation sends other events too, such as the mission start, so those about costumes are
    // picked out before comparing.
    std::vector<std::string> costumeEvents;
    for (const std::string& event : events)
        if (event.find("costume_unlock") != std::string::npos) costumeEvents.push_back(event);
    EXPECT_EQ(costumeEvents,
              std::vector<std::string>{R"(backend costume_unlock {"costume":{"name":"Straw hat",)"
                                       R"("id":77,"character_id":201}})"});
}

}  // namespace
}  // namespace town::test
