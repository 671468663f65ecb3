// The premium-spend report: the backend event with only the texts given, and the event-analytics
// purchase by item type.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace town
