// The fan-out's sinks and their order: the backend before the event analytics, the attribution
// first for the first task and last for purchases; purchases with and without a store price.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamestate/Game.h"
#include "platform/services/AttributionService.h"
#include "platform/services/EventAnalyticsService.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "support/AnalyticsRecord.h"

namespace town {
namespace {

using test::AnalyticsRecord;
using Attribution = platform::AttributionService;

// Each sink a line, in the order reached: "attribution <token> [<revenue> <currency>]" when
// tracked, else the stats ("backend ...") and events ("events ...") seen by then.
class SinkOrder {
  public:
    // The callback handed to the attribution service keeps a pointer to this object, so the object
    // must stay in place and alive while it is registered. Create it before the report under test
    // runs; an attribution tracked earlier would be missing from the list.
    explicit SinkOrder(const AnalyticsRecord& record) : record_(record) {
        Attribution::OnTrack([this](const Attribution::Event& event) {
            // Copies what the other two sinks have received so far before the attribution line is
            // added. Without it a purchase's attribution would stand ahead of its backend and
            // transaction lines, although it is tracked after them.
            Flush();
            std::string line = "attribution " + event.token;
            // An event without revenue ends after its token, as the task attribution does. With
            // revenue the cast drops any fraction, so the line reads "499 EUR" and a difference of
            // less than one does not show.
            if (event.revenue)
                line +=
                    " " + std::to_string(static_cast<int>(*event.revenue)) + " " + event.currency;
            lines_.push_back(line);
        });
    }
    // Clears the callback because it points into this object; an attribution tracked after the
    // destructor would otherwise reach freed members.
    ~SinkOrder() { Attribution::OnTrack(nullptr); }
    // The flush picks up what arrived after the last attribution, or the whole report when nothing
    // was attributed. Calling it again adds only what is new since then.
    std::vector<std::string> Lines() {
        Flush();
        return lines_;
    }

  private:
    // Appends the entries beyond the two counts and moves the counts forward, so no entry is
    // listed twice. Within one flush the stats come before the events whatever their order of
    // arrival; the place of an attribution line is what the callback observes directly.
    void Flush() {
        const auto stats = record_.StatData();
        for (size_t i = stats_; i < stats.size(); ++i) lines_.push_back("backend " + stats[i]);
        stats_ = stats.size();
        const auto events = AnalyticsRecord::Events();
        for (size_t i = events_; i < events.size(); ++i) lines_.push_back("events " + events[i]);
        events_ = events.size();
    }
    // Held by reference, so the record has to outlive this object. The tests get that by declaring
    // the record first, since locals are destroyed in reverse order.
    const AnalyticsRecord& record_;
    std::vector<std::string> lines_;
    size_t stats_ = 0;
    size_t events_ = 0;
};

// Builds the same resident for several cases, with the wish as the one difference. With no wish
// the report carries fullness_timer_seconds, and 900 against a report time of 1000 gives 0 rather
// than -100. With wish 11 it carries wish_id and no timer.
AnalyticsWrapper::Character Gardener(std::optional<int32_t> wish) {
    AnalyticsWrapper::Character character;
    character.name = "Gardener";
    character.did = 201;
    character.wishId = wish;
    character.hungryAt = 900;  // passed at 1000
    return character;
}

TEST(AnalyticsFanOutTest, SinksInOrder) {
    // The did 1 and the duration 60 reappear in the backend data. The second task is a copy that
    // differs in name and did alone, so the missing attribution line in its case must come from
    // one of those two.
    AnalyticsWrapper::TaskFacts water{"Water", 1, 201, 60, nullptr, 1000, 1030};
    AnalyticsWrapper::TaskFacts weed = water;
    weed.name = "Weed";
    weed.did = 2;
    // The 50 is sent as product_amount and the last number, 5, as product_usd_cost. The 2 stands
    // behind "jelly" here and the 3 of the next pack behind "coin". When a store product is given,
    // its 4.99 EUR sets the transaction amount of 499, while the backend still gets 5.
    AnalyticsWrapper::Purchasable gems{"gems_1", "gems_small", "Pile of gems", 50, 2, 5};
    // This pack is logged without a store product, so its own price of 2 is used: 2 becomes the
    // amount 200 in USD, both in the transaction and in the attribution.
    AnalyticsWrapper::Purchasable coins{"coins_1", "", "Bag of coins", 900, 3, 2};
    struct Case {
        const char* name;
        std::function<void(Game&)> log;
        // The full list of expected lines in order. An extra line fails the case just as a missing
        // or misplaced one does.
        std::vector<std::string> sinks;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"the first task: attribution first; a passed hungry time gives 0",
         [&](Game& g) { AnalyticsWrapper::LogTaskStarted(g, water, Gardener(std::nullopt), 1000); },
         {"attribution pz3wkm",
          R"(backend character_task_started {"task":{"name":"Water","id":1,"character_id":201,"duration_seconds":60},"character":{"name":"Gardener","id":201,"fullness_timer_seconds":0}})",
          R"(events missionStarted {"missionName":"Water","missionID":"1","missionType":"task"})"}},
        {"another task: no attribution; a wish and no fullness timer",
         [&](Game& g) { AnalyticsWrapper::LogTaskStarted(g, weed, Gardener(11), 1000); },
         {R"(backend character_task_started {"task":{"name":"Weed","id":2,"character_id":201,"duration_seconds":60},"character":{"name":"Gardener","id":201,"wish_id":11}})",
          R"(events missionStarted {"missionName":"Weed","missionID":"2","missionType":"task"})"}},
        // The platform a Linux build reports plays Google Play: the server "GOOGLE".
        {"a purchase at the store's price: attribution last",
         [&](Game& g) { AnalyticsWrapper::LogPurchaseComplete(g, gems, "rcpt", "t-1", AnalyticsWrapper::StoreProduct{4.99, "EUR"}); },
         {R"(backend purchase_complete {"iap":{"product_code":"gems_1","product_link_code":"gems_small","product_currency_type":"jelly","product_amount":50,"product_usd_cost":5}})",
          R"(events transaction {"transactionType":"PURCHASE","transactionName":"Pile of gems","productsSpent":{"items":[],"realCurrency":{"type":"EUR","amount":499}},"productsReceived":{"items":[]},"transactorID":"server","transactionServer":"GOOGLE","transactionReceipt":"rcpt","productID":"gems_1","transactionID":"t-1","isInitiator":true})",
          "attribution tq9vyd 499 EUR"}},
        {"a purchase without a store product: USD and the usd price",
         [&](Game& g) { AnalyticsWrapper::LogPurchaseComplete(g, coins, "rcpt", "t-2", std::nullopt); },
         {R"(backend purchase_complete {"iap":{"product_code":"coins_1","product_currency_type":"coin","product_amount":900,"product_usd_cost":2}})",
          R"(events transaction {"transactionType":"PURCHASE","transactionName":"Bag of coins","productsSpent":{"items":[],"realCurrency":{"type":"USD","amount":200}},"productsReceived":{"items":[]},"transactorID":"server","transactionServer":"GOOGLE","transactionReceipt":"rcpt","productID":"coins_1","transactionID":"t-2","isInitiator":true})",
          "attribution tq9vyd 200 USD"}},
        {"a costume change without an old costume",
         [](Game& g) { AnalyticsWrapper::LogCostumeChanged(g, Gardener(11), std::nullopt, AnalyticsWrapper::Character::Costume{"Red hat", 303}, 1000); },
         {R"(backend change_costume {"character":{"name":"Gardener","id":201,"wish_id":11},"costume_old":{"character_id":201},"costume_new":{"name":"Red hat","id":303,"character_id":201}})"}},
        {"a placement from the inventory: the backend only",
         [](Game& g) { AnalyticsWrapper::LogItemPlacement(g, "Shed", 12, nullptr, true, true); },
         {R"(backend item_placement {"item":{"name":"Shed","id":12,"category":"buildings"},"from_inventory":1,"from_marketplace":0,"action":"confirm"})"}},
        {"land given away: nothing spent, the land received",
         [](Game& g) { AnalyticsWrapper::LogExpansion(g, 4, nullptr); },
         {R"(events transaction {"transactionType":"PURCHASE","transactionName":"expansion_4","productsSpent":{"items":[]},"productsReceived":{"items":[{"name":"4","type":"expansion","amount":1}]}})"}},
        {"a level-up without rewards lists no products",
         [](Game& g) { AnalyticsWrapper::LogLevelUp(g, {}, 3); },
         {"backend level_up {}",
          R"(events levelUp {"levelUpName":"3","reward":{"rewardProducts":{"items":[]}}})"}},
        {"a shop tab", [](Game& g) { AnalyticsWrapper::LogShopTabOpened(g, "Decorations"); },
         {R"(events shopEntered {"shopName":"Decorations"})"}},
    };
    // clang-format on
    Game game;
    // One game serves all cases, so no expected line may depend on what an earlier report left in
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsRecord record;
        // Starts counting from zero, so it needs a record whose stats and events are empty at this
        // point. It is destroyed before the record it refers to.
        SinkOrder order(record);
        c.log(game);
        EXPECT_EQ(order.Lines(), c.sinks);
    }
}

// Checks the pause length at which the event analytics begins a new session, and that the
// backend's session_begin is sent whether or not that happens.
TEST(AnalyticsFanOutTest, ALongPauseStartsANewEventSession) {
    struct Case {
        uint64_t pause;
        int32_t sessions;
    };
    // The neighbours 119 and 120 pin the limit: 120 itself already counts as long. A change from
    // "at least" to "more than" would fail the last row.
    const Case cases[] = {{0, 0}, {119, 0}, {120, 1}};
    Game game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause);
        AnalyticsRecord record;
        AnalyticsWrapper::LogSessionBegin(game, c.pause);
        EXPECT_EQ(record.StatData(), std::vector<std::string>{"session_begin {}"});
        // A new session shows up in the service's session count, not as an event, so the event
        // list stays empty even for a pause of 120.
        EXPECT_TRUE(AnalyticsRecord::Events().empty());
        EXPECT_EQ(platform::EventAnalyticsService::NewSessions(), c.sessions);
    }
}

}  // namespace
}  // namespace town
