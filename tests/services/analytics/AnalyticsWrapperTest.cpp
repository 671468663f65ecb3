// The premium-spend report: the backend event with only the texts given, and the event-analytics
// purchase by item type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace town
