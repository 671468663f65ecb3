// The premium-spend, feeding, treasure-chest, quest and costume reports: the backend events with
// only the parts given, and the event-analytics records.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "platform/services/AnalyticsService.h"
#include "services/analytics/AnalyticsWrapper.h"

namespace town {
namespace {

TEST(AnalyticsWrapperTest, AJellyConfirmationBuysWhatItsItemTypeNames) {
    struct Case {
        const char* itemType;
        const char* trigger;
        const char* transaction;  // the event-analytics record, empty for none
    };
    const Case cases[] = {
        {"buildings", "speedup",
         R"({"transactionType":"PURCHASE","transactionName":"Shed",)"
         R"("productsSpent":[{"name":"2","type":"resource","amount":4}],)"
         R"("productsReceived":[{"name":"Shed","type":"building","amount":1}]})"},
        {"task", "",
         R"({"transactionType":"PURCHASE","transactionName":"Accelerate_Shed",)"
         R"("productsSpent":[{"name":"2","type":"resource","amount":4}],)"
         R"("productsReceived":[{"name":"Accelerate_Shed","type":"task","amount":1}]})"},
        {"characters", "speedup", ""},
        {"shops", "speedup", ""},
    };
    Game game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemType);
        platform::AnalyticsService::Reset();
        AnalyticsWrapper::LogJellyConfirmation(game, 12, 4, "Shed", c.itemType, c.trigger,
                                               "construction", "confirm");
        const std::vector<platform::AnalyticsService::Event> events =
            platform::AnalyticsService::Events();
        ASSERT_GE(events.size(), 1u);
        EXPECT_EQ(events[0].service, "backend");
        EXPECT_EQ(events[0].name, "jelly_confirmation");
        const std::string trigger =
            *c.trigger ? std::string(R"("trigger_event_type":")") + c.trigger + "\"," : "";
        EXPECT_EQ(events[0].parameters, std::string(R"({"item":{"name":"Shed","category":")") +
                                            c.itemType + R"(","did":12,"jelly_cost":4},)" +
                                            trigger +
                                            R"("speedup_type":"construction","action":"confirm"})");
        if (*c.transaction) {
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[1].name, "transaction");
            EXPECT_EQ(events[1].parameters, c.transaction);
        } else {
            EXPECT_EQ(events.size(), 1u);
        }
    }
    platform::AnalyticsService::Reset();
}

TEST(AnalyticsWrapperTest, AFedResidentAndItsBonusChest) {
    struct Case {
        const char* name;
        std::optional<int32_t> wish;
        bool costume;
        bool reward;
        const char* backend;
        const char* wishGranted;
    };
    const Case cases[] = {
        {"a wish, a costume and a reward", 10, true, true,
         R"({"character":{"name":"Gardener","id":201,"wish_id":10},)"
         R"("item":{"name":"Bread","id":10,"category":"recipes"},)"
         R"("costume":{"name":"Red hat","id":303,"character_id":201},)"
         R"("reward":{"gold_amount":5,"other_rewards":{"10":1}}})",
         R"({"wishName":"Bread","reward":{"resources":{"3":5,"10":1})"},
        {"no wish: the seconds until hungry", std::nullopt, false, false,
         R"({"character":{"name":"Gardener","id":201,"fullness_timer_seconds":40},)"
         R"("item":{"name":"Bread","id":10,"category":"recipes"}})",
         R"({"wishName":"Bread","reward":{}})"},
    };
    Game game;
    const RewardPtr reward =
        Reward::FromDict(Json::Parse(R"({"resources":{"3":5,"10":1}})").AsDictionary());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::AnalyticsService::Reset();
        AnalyticsWrapper::Character character;
        character.name = "Gardener";
        character.did = 201;
        character.wishId = c.wish;
        character.hungryAt = 1040;
        if (c.costume) character.costume = AnalyticsWrapper::Character::Costume{"Red hat", 303};
        AnalyticsWrapper::LogCharacterFeed(game, character, 10, "Bread",
                                           c.reward ? reward : nullptr, 1000);
        const auto events = platform::AnalyticsService::Events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].service + " " + events[0].name, "backend character_feed");
        EXPECT_EQ(events[0].parameters, c.backend);
        EXPECT_EQ(events[1].service + " " + events[1].name, "events wishGranted");
        EXPECT_EQ(events[1].parameters.rfind(c.wishGranted, 0), 0u) << events[1].parameters;
    }
    platform::AnalyticsService::Reset();
    AnalyticsWrapper::LogBonusChest(game, "Gardener", reward);
    const auto events = platform::AnalyticsService::Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "itemCollected");
    EXPECT_EQ(events[0].parameters.rfind(R"({"itemType":"bonus_chest_Gardener","reward":)", 0), 0u);
    platform::AnalyticsService::Reset();
}

// Each event as "service name parameters", in the order sent.
std::vector<std::string> SentEvents() {
    std::vector<std::string> out;
    for (const auto& event : platform::AnalyticsService::Events())
        out.push_back(event.service + " " + event.name + " " + event.parameters);
    return out;
}

// One report and the events it sends, in order.
struct Report {
    const char* name;
    std::function<void(Game&)> log;
    std::vector<std::string> events;
};

// Each report on its own, against the events it sent.
void ExpectSent(const std::vector<Report>& reports) {
    Game game;
    for (const Report& report : reports) {
        SCOPED_TRACE(report.name);
        platform::AnalyticsService::Reset();
        report.log(game);
        EXPECT_EQ(SentEvents(), report.events);
    }
    platform::AnalyticsService::Reset();
}

TEST(AnalyticsWrapperTest, TreasureChestsClaimedAtHomeAndInAFriendsTown) {
    const RewardPtr reward =
        Reward::FromDict(Json::Parse(R"({"resources":{"3":5,"10":1}})").AsDictionary());
    const std::string collected = Json::Write(Reward::RewardToDict(reward));
    const std::vector<Report> cases = {
        {"at home",
         [&](Game& g) { AnalyticsWrapper::LogChestPickup(g, 8001, reward); },
         {R"(backend chest_pickup {"chest":{"location":"home","id":8001},)"
          R"("reward":{"gold_amount":5,"other_rewards":{"10":1}}})",
          R"(events itemCollected {"itemType":"treasure_chest","reward":)" + collected + "}"}},
        {"at home without a reward",
         [](Game& g) { AnalyticsWrapper::LogChestPickup(g, 8001, nullptr); },
         {R"(backend chest_pickup {"chest":{"location":"home","id":8001}})",
          R"(events itemCollected {"itemType":"treasure_chest","reward":{}})"}},
        {"in a friend's town",
         [&](Game& g) { AnalyticsWrapper::LogWendleChestPickup(g, 8001, reward); },
         {R"(events itemCollected {"itemType":"wendle_treasure_chest","reward":)" + collected +
          "}"}},
    };
    ExpectSent(cases);
}

TEST(AnalyticsWrapperTest, QuestStartsCompletionsAndCostumeUnlocks) {
    AnalyticsWrapper::QuestFacts quest;
    quest.name = "Garden";
    quest.tag = "garden_1";
    quest.did = 42;
    quest.branch = "main";
    quest.startTime = 1000;
    quest.completionTime = 1090;
    AnalyticsWrapper::QuestFacts autoQuest;
    autoQuest.name = "Bake";
    autoQuest.tag = "auto_quest_7";
    autoQuest.did = 500003;
    autoQuest.autoQuestId = 7;
    autoQuest.autoQuestCharacterId = 201;
    autoQuest.startTime = 1000;
    const DictPtr items = Json::Parse(R"({"114":2,"111":1})").AsDictionary();
    const RewardPtr reward =
        Reward::FromDict(Json::Parse(R"({"resources":{"3":5,"10":1}})").AsDictionary());
    const std::string rewardEvent = Json::Write(Reward::RewardToDict(reward));
    auto with = [](AnalyticsWrapper::QuestFacts facts, std::optional<uint64_t> start,
                   std::optional<uint64_t> end) {
        facts.startTime = start;
        facts.completionTime = end;
        return facts;
    };
    const std::string started =
        R"(events missionStarted {"missionName":"garden_1","missionID":"42","missionType":"quest"})";
    const std::string autoStarted =
        R"(events missionStarted {"missionName":"auto_quest_7","missionID":"500003",)"
        R"("missionType":"quest"})";
    const std::string questBackend =
        R"(backend quest_completed {"quest":{"name":"Garden","tag":"garden_1","id":42,)"
        R"("branch":"main"})";
    auto completed = [](const std::string& mission, int duration, const std::string& reward) {
        return R"(events missionCompleted {"missionName":)" + mission +
               R"(,"missionType":"quest","missionDuration":)" + std::to_string(duration) +
               R"(,"reward":)" + reward + "}";
    };
    const std::string garden = R"("garden_1","missionID":"42")";
    const std::string bake = R"("auto_quest_7","missionID":"500003")";
    const std::string autoObject =
        R"({"autoquest":{"name":"Bake","id":7,"character_id":201,"food_tasks":{"114":2,"111":1}})";
    const std::string bareAutoObject = R"({"autoquest":{"name":"Bake","id":7,"character_id":201})";
    const std::vector<Report> cases = {
        {"a quest started",
         [&](Game& g) { AnalyticsWrapper::LogQuestStarted(g, quest); },
         {started}},
        {"an auto quest started with its goods",
         [&](Game& g) { AnalyticsWrapper::LogAutoQuestStarted(g, autoQuest, items); },
         {"backend autoquest_started " + autoObject + "}", autoStarted}},
        {"an auto quest started without goods",
         [&](Game& g) { AnalyticsWrapper::LogAutoQuestStarted(g, autoQuest, nullptr); },
         {"backend autoquest_started " + bareAutoObject + "}", autoStarted}},
        {"an auto quest started with an empty goods list",
         [&](Game& g) {
             AnalyticsWrapper::LogAutoQuestStarted(g, autoQuest, Dictionary::Create());
         },
         {"backend autoquest_started " + bareAutoObject + "}", autoStarted}},
        {"a quest completed in 90 s",
         [&](Game& g) { AnalyticsWrapper::LogQuestCompleted(g, quest, reward); },
         {questBackend + R"(,"reward":{"gold_amount":5,"other_rewards":{"10":1}}})",
          completed(garden, 90, rewardEvent)}},
        {"a quest completed without a reward",
         [&](Game& g) { AnalyticsWrapper::LogQuestCompleted(g, quest, nullptr); },
         {questBackend + "}", completed(garden, 90, "{}")}},
        {"a completion before the start lasts 0 s",
         [&](Game& g) { AnalyticsWrapper::LogQuestCompleted(g, with(quest, 2000, 1000), nullptr); },
         {questBackend + "}", completed(garden, 0, "{}")}},
        {"a quest without a start time lasts 0 s",
         [&](Game& g) {
             AnalyticsWrapper::LogQuestCompleted(g, with(quest, std::nullopt, 1000), nullptr);
         },
         {questBackend + "}", completed(garden, 0, "{}")}},
        {"an auto quest completed",
         [&](Game& g) {
             AnalyticsWrapper::LogAutoQuestCompleted(g, with(autoQuest, 1000, 1600), items, reward);
         },
         {"backend autoquest_completed " + autoObject +
              R"(,"reward":{"gold_amount":5,"other_rewards":{"10":1}}})",
          completed(bake, 600, rewardEvent)}},
        {"a costume unlocked",
         [](Game& g) {
             AnalyticsWrapper::LogCostumeUnlocked(g, {"Straw hat", 77, 201});
         },
         {R"(backend costume_unlock {"costume":{"name":"Straw hat","id":77,"character_id":201}})"}},
        // Id 0 is kept; an empty name and a negative unit did are left out.
        {"a costume without a name or wearer",
         [](Game& g) {
             AnalyticsWrapper::LogCostumeUnlocked(g, {"", 0, -1});
         },
         {R"(backend costume_unlock {"costume":{"id":0}})"}},
    };
    ExpectSent(cases);
}

}  // namespace
}  // namespace town
