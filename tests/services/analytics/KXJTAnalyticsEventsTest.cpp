// The backend stat events: each operation's dictionary as the stat log buffers it, the meta
// fields at the top, the event's parts under "data" after the player, and the flat forms.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/calls/CirrantPurchasable.h"
#include "backend/data/CirrantValue.h"
#include "content/KXMarketOffer.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "services/analytics/KXJTAnalytics.h"
#include "services/store/RmtStore.h"
#include "support/AnalyticsRecord.h"

namespace town {
namespace {

using test::AnalyticsRecord;
using K = KXJTAnalytics;

// The keys of a dictionary, in order.
std::string Keys(const CirrantDictionary& dict) {
    // Joins with single spaces and none at the start, so the result can be compared with a plain
    // list. The order is the dictionary's own, which makes the comparison sensitive to it.
    std::string keys;
    for (int32_t i = 0; i < dict.count(); ++i) keys += (i ? " " : "") + dict.allKeys()[i];
    return keys;
}

// The fields the nested events begin with, in the order they are written. Adding or moving one
// there means changing this text, and then all rows of the first test are affected.
const std::string kMeta =
    "event_name device_name binary_version os_version manifest platform device_seq_id guid "
    "device_seq_num tracking_version event_time";

// Runs each operation once and checks three layers: the keys at the top level, the fixed fields'
// values, and the exact text under "data". Parts that are passed as null leave no key behind.
TEST(KXJTAnalyticsEventsTest, EachEventsDataKeyForKey) {
    // Resources 3 and 5 have fields of their own, gold_amount 10 and xp_amount 5. The 301 has none
    // and is listed under other_rewards by its id.
    AmountMap amounts;
    amounts[3] = 10;
    amounts[5] = 5;
    amounts[301] = 2;
    const K::RewardObject reward("reward", amounts);
    // The 10 is the wish; the last argument is left empty, so no fullness timer appears in the
    // expected character.
    const K::CharacterObject character("character", "Gardener", 201, 10, std::nullopt);
    const K::CostumeObject costume("costume", "Red hat", 303, 201);
    // Of the two prices only the 40 is sent, as gold_cost; the price of 0 leaves no key.
    const K::ItemObject item("item", "Shed", 12, "buildings", 40, 0);
    struct Case {
        const char* key;
        std::function<void(Game&)> log;
        // Usually just "data". The store event writes action and leave_type at the top level
        // instead, so its "data" holds nothing besides the player.
        const char* topTail;  // what the top level holds after the meta fields
        const char* data;     // "data" without "player"
        // The tracking version belongs to the event and not to the log as a whole: item_placement
        // expects 5, the other rows 4.
        int32_t tracking;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"quest_completed", [&](Game& g) { K::LogQuestCompleted(g, K::QuestObject("quest", "Garden", "garden_1", 42, "main"), &reward); }, "data",
         R"({"quest":{"name":"Garden","tag":"garden_1","id":42,"branch":"main"},"reward":{"gold_amount":10,"xp_amount":5,"other_rewards":{"301":2}}})", 4},
        {"autoquest_started", [](Game& g) { K::LogAutoQuestStarted(g, K::AutoQuestObject("autoquest", "Bake", 7, 201, std::make_shared<CirrantDictionary>())); }, "data",
         R"({"autoquest":{"name":"Bake","id":7,"character_id":201}})", 4},
        {"character_task_started", [&](Game& g) { K::LogTaskStarted(g, K::TaskObject("task", "Water", 1, 201, 60), character, nullptr); }, "data",
         R"({"task":{"name":"Water","id":1,"character_id":201,"duration_seconds":60},"character":{"name":"Gardener","id":201,"wish_id":10}})", 4},
        {"character_task_completed", [&](Game& g) { K::LogTaskCompleted(g, K::TaskObject("task", "Water", 1, 201, 60), character, &costume, &reward); }, "data",
         R"({"task":{"name":"Water","id":1,"character_id":201,"duration_seconds":60},"character":{"name":"Gardener","id":201,"wish_id":10},"reward":{"gold_amount":10,"xp_amount":5,"other_rewards":{"301":2}},"costume":{"name":"Red hat","id":303,"character_id":201}})", 4},
        {"change_costume", [&](Game& g) { const K::CostumeObject old("costume_old", "", -1, 201); K::LogCostumeChanged(g, character, &old, nullptr); }, "data",
         R"({"character":{"name":"Gardener","id":201,"wish_id":10},"costume_old":{"character_id":201}})", 4},
        {"daily_reward", [](Game& g) { K::LogDailyReward(g, 3, nullptr); }, "data", R"({"day_number":3})", 4},
        {"visit_park", [](Game& g) { K::LogVisitPark(g); }, "data", "{}", 4},
        {"purchase_complete", [](Game& g) { const K::IAPObject iap("iap", "gems_1", "", "jelly", 50, 0); K::LogPurchaseComplete(g, &iap); }, "data",
         R"({"iap":{"product_code":"gems_1","product_currency_type":"jelly","product_amount":50}})", 4},
        {"item_placement", [&](Game& g) { K::LogItemPlacement(g, &item, true, "confirm"); }, "data",
         R"({"item":{"name":"Shed","id":12,"category":"buildings","gold_cost":40},"from_inventory":1,"from_marketplace":0,"action":"confirm"})", 5},
        {"jelly_confirmation", [&](Game& g) { K::LogJellyConfirmation(g, &item, "", "rent", ""); }, "data",
         R"({"item":{"name":"Shed","id":12,"category":"buildings","gold_cost":40},"speedup_type":"rent"})", 4},
        {"item_craf_collected", [](Game& g) { const K::ItemObject child("item_child", "Bread", 0, "recipes"); K::LogCraftCollected(g, nullptr, &child, 2); }, "data",
         R"({"item_child":{"name":"Bread","category":"recipes"},"item_count":2})", 4},
        {"store_event", [](Game& g) { K::LogMarketplaceUI(g, "close", "", "store_close_back_button"); }, "action leave_type data", "{}", 4},
    };
    // clang-format on
    Game game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        AnalyticsRecord record;
        c.log(game);
        const auto stat = record.LastStat(c.key);
        // Ends the test if the operation logged nothing under this key, since the lines below read
        // through the pointer.
        ASSERT_NE(stat, nullptr);
        // Comparing the joined text checks presence, order and the absence of extra keys in one
        // step.
        EXPECT_EQ(Keys(*stat), kMeta + " " + c.topTail);
        EXPECT_EQ(stat->cirrantValue("event_name")->StringVal(), c.key);
        EXPECT_EQ(stat->cirrantValue("tracking_version")->IntVal(), c.tracking);
        // One operation must log one stat. A second one under another key would go unnoticed by
        // the lookup above.
        ASSERT_EQ(record.StatData().size(), 1u);
        EXPECT_EQ(record.StatData()[0], std::string(c.key) + " " + c.data);
        // The cast gives null when "data" holds something other than a dictionary, and the check
        // below turns that into a failure instead of a crash.
        auto data = std::dynamic_pointer_cast<CirrantDictionary>(stat->objectWithKey("data"));
        ASSERT_NE(data, nullptr);
        // The text compared above leaves the player out, so its presence and its place as the
        // first key are checked here.
        EXPECT_EQ(data->allKeys()[0], "player");
    }
}

// These stats have no "data" object: their values stand at the top level. The impression cases
// check which offers are listed and how the groups are numbered, and the button click checks the
// full list of keys.
TEST(KXJTAnalyticsEventsTest, TheFlatFormsAndStoreImpressions) {
    struct Case {
        const char* name;
        std::vector<K::StoreImpression> impressions;
        // An empty text stands for no stat at all, which is different from a stat with an empty
        // list.
        const char* sent;  // the "impressions" entries, empty when nothing is sent
    };
    // Builds an offer from the smallest dictionary and then sets the fields directly. A null name
    // or code and a price of 0 leave the field as the constructor made it, which is how the
    // nameless offer comes about. The price is written through the cost pointer, so the offer must
    // have a cost map.
    const auto offer = [](const char* type, int32_t did, bool locked, const char* itemName,
                          const char* code, int32_t jelly) {
        auto made = std::make_shared<KXMarketOffer>(
            Json::Parse(std::string(R"({"identity":0,"cost":{}})")).AsDictionary());
        made->type = type;
        made->identity = did;
        made->itemLocked = locked;
        if (itemName) made->itemName = itemName;
        if (code) made->innerOffer = code;
        if (jelly) (*made->cost)[ResourceManager::HARD_CURRENCY] = jelly;
        return made;
    };
    // A building of no blueprint has no name; a path offer is named by itself, an "rmt" one by
    // its product, whose usd price the game's store lists.
    const KXMarketOfferPtr unnamed = offer("building", 1, false, nullptr, nullptr, 0);
    // Its price of 5 becomes jelly_cost, and gold_cost is sent as 0 beside it, unlike in the item
    // objects of the first test, where a price of 0 is left out.
    const KXMarketOfferPtr shed = offer("path", 12, true, "Shed", nullptr, 5);
    // Has no item name, so its product code is what appears as item_name. Its entry carries
    // product_usd_cost instead of the jelly and gold costs.
    const KXMarketOfferPtr gems = offer("rmt", 900, true, nullptr, "gems_1", 0);
    // clang-format off
    const std::vector<Case> cases = {
        {"no impressions", {}, ""},
        {"no offer has a name", {{{unnamed}, 2.0f}}, ""},
        {"an empty first impression takes no group", {{{}, 1.0f}, {{shed}, 2.0f}},
         R"([{"item_did":12,"item_name":"Shed","time_seconds":2,"group_id":0,"item_locked":1,"jelly_cost":5,"gold_cost":0}])"},
        {"a first impression of unnamed offers still counts", {{{unnamed}, 1.0f}, {{gems}, 2.5f}},
         R"([{"item_did":900,"item_name":"gems_1","time_seconds":2.5,"group_id":1,"item_locked":1,"product_usd_cost":499}])"},
    };
    // clang-format on
    Game game;
    // The store must be in place before the impressions are logged, because the offer itself does
    // not hold the usd price. The 499 listed for gems_1 is the value expected in the last row.
    game.store = std::make_shared<RmtStore>(true);
    game.store->cirrantProducts["gems_1"] =
        std::make_shared<CirrantPurchasable>(std::make_shared<CirrantDictionary>(
            std::string_view(R"({"productId":"gems_1","usdPrice":499})")));
    // The rows show how group_id is counted. An impression with no offers takes no number, so the
    // shed behind it gets 0. One whose offers have no names takes 0 although it lists nothing, so
    // the gems behind it get 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsRecord record;
        K::LogStoreImpressions(game, c.impressions);
        const auto stat = record.LastStat("store_item_impressions");
        if (!*c.sent) {
            EXPECT_EQ(stat, nullptr);
            // The remaining checks read through the stat, which is null in these rows.
            continue;
        }
        ASSERT_NE(stat, nullptr);
        // The flat form does not repeat its key as event_name and starts with the time, where the
        // nested events put the name first and the time last among their meta fields.
        EXPECT_FALSE(stat->containsKey("event_name"));
        EXPECT_EQ(stat->allKeys()[0], "event_time");
        auto list = stat->objectWithKey("impressions");
        ASSERT_NE(list, nullptr);
        std::string text;
        list->AppendJson(text);
        // The JSON writer puts spaces around the colon after a key. Each pass replaces the four
        // characters of quote, space, colon, space with a quote and a colon, so the pattern gets
        // rarer and the loop ends when none is left.
        for (size_t at; (at = text.find("\" : ")) != std::string::npos;) text.replace(at, 4, "\":");
        std::string compact;
        // Drops the writer's line breaks, so that the expected list can stand on one line.
        for (char ch : text)
            if (ch != '\n') compact += ch;
        EXPECT_EQ(compact, c.sent);
    }
    // A record of its own, apart from those of the loop, which are gone by now.
    AnalyticsRecord record;
    K::LogEventButtonClick(game);
    const auto click = record.LastStat("event_button_click");
    ASSERT_NE(click, nullptr);
    // Here the player's values stand beside the device fields and not in an object of their own.
    // The device fields also come in another order than in the nested events, with guid before
    // device_seq_id, so the shared text cannot be used.
    EXPECT_EQ(Keys(*click),
              "event_time first_play_time player_level player_coin_balance player_jelly_balance "
              "count_of_characters count_of_houses count_of_land_expansions "
              "is_eligible_for_quibbly_games doorknob_balance player_id platform device_name "
              "binary_version os_version manifest guid device_seq_id device_seq_num");
}

}  // namespace
}  // namespace town
