// The premium-spend, feeding, treasure-chest, quest and costume reports: the backend events with
// only the parts given, and the event-analytics records.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "platform/services/AttributionService.h"
#include "platform/services/EventAnalyticsService.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "support/AnalyticsRecord.h"

namespace town {
namespace {

using test::AnalyticsRecord;

// A bare game knows no resource, so a reward lists no products.
constexpr const char* kNoProducts = R"({"rewardProducts":{"items":[]}})";

// Each stat as "backend key data" and then each event as "events name parameters" (the player's
// left out): within one report the backend goes first.
std::vector<std::string> SentEvents(const AnalyticsRecord& record) {
    // The two lists are read one after the other and joined, so the result shows the order inside
    // each sink but not how the sinks interleaved. A test that needs the moment of arrival cannot
    // get it from here.
    std::vector<std::string> out;
    for (const std::string& stat : record.StatData()) out.push_back("backend " + stat);
    for (const std::string& event : AnalyticsRecord::Events()) out.push_back("events " + event);
    return out;
}

// The item type decides what the event analytics says was bought. "buildings" gives a building
// under its own name, "task" puts Accelerate_ before the name, and the building-name key gives a
// production slot with the prefix Production_Slot_. For characters and shops no transaction is
// sent. The backend event goes out in all five rows.
TEST(AnalyticsWrapperTest, AJellyConfirmationBuysWhatItsItemTypeNames) {
    struct Case {
        const char* itemType;
        const char* trigger;
        const char* transaction;  // the event-analytics record, empty for none
    };
    const Case cases[] = {
        {"buildings", "speedup",
         R"(events transaction {"transactionType":"PURCHASE","transactionName":"Shed",)"
         R"("productsSpent":{"items":[{"name":"Gems","type":"resource","amount":4}]},)"
         R"("productsReceived":{"items":[{"name":"Shed","type":"building","amount":1}]}})"},
        {"task", "",
         R"(events transaction {"transactionType":"PURCHASE","transactionName":"Accelerate_Shed",)"
         R"("productsSpent":{"items":[{"name":"Gems","type":"resource","amount":4}]},)"
         R"("productsReceived":{"items":[{"name":"Accelerate_Shed","type":"task","amount":1}]}})"},
        {"!!BLDG_NAME_BAKERY", "speedup",
         R"(events transaction {"transactionType":"PURCHASE",)"
         R"("transactionName":"Production_Slot_Shed",)"
         R"("productsSpent":{"items":[{"name":"Gems","type":"resource","amount":4}]},)"
         R"("productsReceived":{"items":[{"name":"Production_Slot_Shed",)"
         R"("type":"production slot","amount":1}]}})"},
        {"characters", "speedup", ""},
        {"shops", "speedup", ""},
    };
    Game game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemType);
        AnalyticsRecord record;
        // Here 12 is the item's id and 4 its price. The price shows twice: as jelly_cost in the
        // backend event and as the amount of Gems spent in the transaction.
        AnalyticsWrapper::LogJellyConfirmation(game, 12, 4, "Shed", c.itemType, c.trigger,
                                               "construction", "confirm");
        const std::vector<std::string> events = SentEvents(record);
        // Stops the test when nothing was sent, because the next checks read the first entry.
        ASSERT_GE(events.size(), 1u);
        // The trigger's key, value and trailing comma are built as one piece, so that the whole
        // part disappears in the row without a trigger and the expected JSON stays well formed.
        const std::string trigger =
            *c.trigger ? std::string(R"("trigger_event_type":")") + c.trigger + "\"," : "";
        // Inside "data", unlike the store event's texts.
        EXPECT_EQ(events[0],
                  std::string(R"(backend jelly_confirmation {"item":{"name":"Shed","id":12,)") +
                      R"("category":")" + c.itemType + R"(","jelly_cost":4},)" + trigger +
                      R"("speedup_type":"construction","action":"confirm"})");
        if (*c.transaction) {
            // The count is checked before the second entry is read, and it also rules out a
            // further event behind the transaction.
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[1], c.transaction);
        } else {
            // Without a transaction the backend event must be the only one, so a type that starts
            // to send a purchase by mistake is caught.
            EXPECT_EQ(events.size(), 1u);
        }
    }
}

// The two rows take the optional parts away together: the costume and reward objects vanish from
// the backend data, while the character and the food stay. The bonus chest at the end is checked
// on its own.
TEST(AnalyticsWrapperTest, AFedResidentAndItsBonusChest) {
    struct Case {
        const char* name;
        std::optional<int32_t> wish;
        bool costume;
        bool reward;
        const char* backend;
    };
    // The fed character's wish is the food it got, whatever it wished before.
    const Case cases[] = {
        {"a wish, a costume and a reward", 10, true, true,
         R"(backend character_feed {"character":{"name":"Gardener","id":201,"wish_id":10},)"
         R"("item":{"name":"Bread","id":10,"category":"recipes"},)"
         R"("costume":{"name":"Red hat","id":303,"character_id":201},)"
         R"("reward":{"gold_amount":5,"other_rewards":{"10":1}}})"},
        {"no wish, no costume, no reward", std::nullopt, false, false,
         R"(backend character_feed {"character":{"name":"Gardener","id":201,"wish_id":10},)"
         R"("item":{"name":"Bread","id":10,"category":"recipes"}})"},
    };
    Game game;
    // In the backend data resource 3 becomes gold_amount 5, and resource 10, which has no field of
    // its own, goes under other_rewards with its id as the key.
    const RewardPtr reward =
        Reward::FromDict(Json::Parse(R"({"resources":{"3":5,"10":1}})").AsDictionary());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsRecord record;
        AnalyticsWrapper::Character character;
        character.name = "Gardener";
        character.did = 201;
        character.wishId = c.wish;
        // At 1000 the resident would have 40 seconds left, yet no fullness timer is expected, even
        // in the row that begins without a wish: by the time the report is built the food has been
        // set as its wish.
        character.hungryAt = 1040;
        if (c.costume) character.costume = AnalyticsWrapper::Character::Costume{"Red hat", 303};
        // The food's did 10 appears both as the item's id and as the character's wish_id. The same
        // number under other_rewards comes from the reward and has nothing to do with the food
        // eaten.
        AnalyticsWrapper::LogCharacterFeed(game, character, 10, "Bread",
                                           c.reward ? reward : nullptr, 1000);
        // The event record is the same in both rows: a reward of which no resource is known and no
        // reward at all both give an empty item list.
        EXPECT_EQ(
            SentEvents(record),
            (std::vector<std::string>{
                c.backend, std::string(R"(events wishGranted {"wishName":"Bread","reward":)") +
                               kNoProducts + "}"}));
    }
    // A new record keeps the feeding events out of this check. The chest is expected to send the
    // collected event alone, with nothing to the backend.
    AnalyticsRecord record;
    AnalyticsWrapper::LogBonusChest(game, "Gardener", reward);
    EXPECT_EQ(SentEvents(record),
              (std::vector<std::string>{std::string(R"(events itemCollected {"reward":)") +
                                        kNoProducts + "}"}));
}

// One report and the events it sends, in order.
struct Report {
    const char* name;
    // Takes the game as a parameter, so a case can be written before the game it runs against
    // exists. Cases that capture locals by reference must run before those locals go out of scope.
    std::function<void(Game&)> log;
    std::vector<std::string> events;
};

// Each report on its own, against the events it sent.
void ExpectSent(const std::vector<Report>& reports) {
    // The game is shared by all reports of one call and the record is not, so events are counted
    // for each report separately while the game's state carries over.
    Game game;
    for (const Report& report : reports) {
        SCOPED_TRACE(report.name);
        AnalyticsRecord record;
        report.log(game);
        EXPECT_EQ(SentEvents(record), report.events);
    }
}

// Where the chest is claimed decides the sinks: at home the backend gets a chest_pickup as well,
// in a friend's town only the event analytics hears of it. A missing reward drops the "reward"
// object from the backend data, but the event keeps its empty list.
TEST(AnalyticsWrapperTest, TreasureChestsClaimedAtHomeAndInAFriendsTown) {
    const RewardPtr reward =
        Reward::FromDict(Json::Parse(R"({"resources":{"3":5,"10":1}})").AsDictionary());
    const std::string collected = kNoProducts;
    const std::vector<Report> cases = {
        {"at home",
         [&](Game& g) { AnalyticsWrapper::LogChestPickup(g, 8001, reward); },
         {R"(backend chest_pickup {"chest":{"location":"home","id":8001},)"
          R"("reward":{"gold_amount":5,"other_rewards":{"10":1}}})",
          R"(events itemCollected {"reward":)" + collected + "}"}},
        {"at home without a reward",
         [](Game& g) { AnalyticsWrapper::LogChestPickup(g, 8001, nullptr); },
         {R"(backend chest_pickup {"chest":{"location":"home","id":8001}})",
          R"(events itemCollected {"reward":)" + collected + "}"}},
        {"in a friend's town",
         [&](Game& g) { AnalyticsWrapper::LogWendleChestPickup(g, 8001, reward); },
         {R"(events itemCollected {"reward":)" + collected + "}"}},
    };
    ExpectSent(cases);
}

// Quests and auto quests share the event-analytics form and differ in the backend: starting a
// quest sends nothing there, starting an auto quest does. The expected texts are put together from
// the fragments below, several of which are left open on purpose so that a case can add its own
// ending.
TEST(AnalyticsWrapperTest, QuestStartsCompletionsAndCostumeUnlocks) {
    // The tag, not the name, is what the event analytics receives as missionName; the name
    // "Garden" is seen in the backend data alone. The two times lie 90 seconds apart, which is the
    // missionDuration of the plain completion cases.
    AnalyticsWrapper::QuestFacts quest;
    quest.name = "Garden";
    quest.tag = "garden_1";
    quest.did = 42;
    quest.branch = "main";
    quest.startTime = 1000;
    quest.completionTime = 1090;
    // Two ids are in play: the did 500003 is sent as missionID, and the auto quest id 7 as the
    // "id" of the backend object. No completion time is set here; the completion case supplies
    // one.
    AnalyticsWrapper::QuestFacts autoQuest;
    autoQuest.name = "Bake";
    autoQuest.tag = "auto_quest_7";
    autoQuest.did = 500003;
    autoQuest.autoQuestId = 7;
    autoQuest.autoQuestCharacterId = 201;
    autoQuest.startTime = 1000;
    // The goods keep this order in food_tasks, 114 before 111, so the expected text depends on the
    // dictionary not sorting its keys.
    const DictPtr items = Json::Parse(R"({"114":2,"111":1})").AsDictionary();
    const RewardPtr reward =
        Reward::FromDict(Json::Parse(R"({"resources":{"3":5,"10":1}})").AsDictionary());
    const std::string rewardEvent = kNoProducts;
    // Takes the facts by value and returns the changed copy, so the quests shared by the cases
    // stay as they were. Both times are replaced, and an empty optional clears one. The times are
    // unsigned: from 2000 to 1000 a plain subtraction would wrap to a huge number, while the case
    // expects 0.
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
    // Ends before the outer closing brace. A case adds either the reward and the brace or the
    // brace alone.
    const std::string questBackend =
        R"(backend quest_completed {"quest":{"name":"Garden","tag":"garden_1","id":42,)"
        R"("branch":"main"})";
    // The first argument is more than a name: it is the quoted name followed by the missionID
    // pair, placed straight after "missionName":. The duration goes in without quotes, as a
    // number.
    auto completed = [](const std::string& mission, int duration, const std::string& reward) {
        return R"(events missionCompleted {"missionName":)" + mission +
               R"(,"missionType":"quest","missionDuration":)" + std::to_string(duration) +
               R"(,"reward":)" + reward + "}";
    };
    const std::string garden = R"("garden_1","missionID":"42")";
    const std::string bake = R"("auto_quest_7","missionID":"500003")";
    // Also left without its outer brace, so that one text serves both the start and the
    // completion, where the reward follows.
    const std::string autoObject =
        R"({"autoquest":{"name":"Bake","id":7,"character_id":201,"food_tasks":{"114":2,"111":1}})";
    // The form without food_tasks. It is expected for null goods and for an empty list alike.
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
             // An empty dictionary must not produce an empty food_tasks object; the result is the
             // same as for null.
             AnalyticsWrapper::LogAutoQuestStarted(g, autoQuest, Dictionary::Create());
         },
         {"backend autoquest_started " + bareAutoObject + "}", autoStarted}},
        {"a quest completed in 90 s",
         [&](Game& g) { AnalyticsWrapper::LogQuestCompleted(g, quest, reward); },
         {questBackend + R"(,"reward":{"gold_amount":5,"other_rewards":{"10":1}}})",
          completed(garden, 90, rewardEvent)}},
        {"a quest completed without a reward",
         [&](Game& g) { AnalyticsWrapper::LogQuestCompleted(g, quest, nullptr); },
         {questBackend + "}", completed(garden, 90, kNoProducts)}},
        {"a completion before the start lasts 0 s",
         [&](Game& g) { AnalyticsWrapper::LogQuestCompleted(g, with(quest, 2000, 1000), nullptr); },
         {questBackend + "}", completed(garden, 0, kNoProducts)}},
        {"a quest without a start time lasts 0 s",
         [&](Game& g) {
             // Without a start there is nothing to subtract from, and the completion time itself,
             // 1000, must not be sent as the duration.
             AnalyticsWrapper::LogQuestCompleted(g, with(quest, std::nullopt, 1000), nullptr);
         },
         {questBackend + "}", completed(garden, 0, kNoProducts)}},
        {"an auto quest completed",
         [&](Game& g) {
             // From 1000 to 1600 gives the 600 seconds expected. The goods are passed again
             // because the completion repeats them in the backend data.
             AnalyticsWrapper::LogAutoQuestCompleted(g, with(autoQuest, 1000, 1600), items, reward);
         },
         {"backend autoquest_completed " + autoObject +
              R"(,"reward":{"gold_amount":5,"other_rewards":{"10":1}}})",
          completed(bake, 600, rewardEvent)}},
        {"a costume unlocked",
         [](Game& g) {
             // The three values appear in the same order as name, id and character_id. No
             // event-analytics record is expected for an unlock.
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
