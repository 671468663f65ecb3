// The parts of the backend stat events: field order, optional fields and the flat record.
#include <gtest/gtest.h>

#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "services/analytics/KXJTAnalytics.h"

namespace town {
namespace {

using Player = KXJTAnalytics::PlayerObject;

// The writer's text without its line breaks and spaced colons.
std::string Json(const CirrantDictionary& dict) {
    // Two clean-ups leave text that can be compared with a one-line literal: line breaks go first,
    // then the spaces around the colons after keys.
    std::string text;
    for (char c : CirrantJSON::Write(dict))
        if (c != '\n') text += c;
    // The pattern is four characters long (quote, space, colon, space) and shrinks to two, so each
    // pass shortens the text and the loop ends. A string value holding the same sequence would be
    // changed too, so test data must not contain it.
    for (size_t at; (at = text.find("\" : ")) != std::string::npos;) text.replace(at, 4, "\":");
    return text;
}

// The keys in use, in order.
std::vector<std::string> Keys(const CirrantDictionary& dict) {
    // The key list can be longer than the dictionary's count, so just its first count() entries
    // are taken.
    const auto& all = dict.allKeys();
    return {all.begin(), all.begin() + dict.count()};
}

// The constructor takes its arguments in another order than the fields come out, so the list pins
// the output order on its own.
TEST(KXJTAnalyticsTest, MetaFieldsKeepTheirOrderAndTimesBecomeSinglePrecision) {
    KXJTAnalytics::MetaObject meta("meta", "chest_pickup", "dev", "1.0", "os", "m.json", "linux",
                                   "g1", "d1", 4, 7, 1420070500);
    EXPECT_EQ(Keys(*meta.Fields()),
              (std::vector<std::string>{"event_name", "device_name", "binary_version", "os_version",
                                        "manifest", "platform", "device_seq_id", "guid",
                                        "device_seq_num", "tracking_version", "event_time"}));
    // The cast gives null when the entry is absent or of another kind; the assertion then stops
    // the test before the pointer is used.
    auto time = std::dynamic_pointer_cast<CirrantValue>(meta.Fields()->objectWithKey("event_time"));
    ASSERT_NE(time, nullptr);
    // Floats between 2^30 and 2^31 lie 128 apart. 1420070500 falls between 1420070400 and
    // 1420070528 and is nearer to the upper one, 28 away.
    EXPECT_EQ(time->FloatVal(), 1420070528.0);  // the nearest float
}

TEST(KXJTAnalyticsTest, PlayerFieldsAreLeftOutAsTheirRulesSay) {
    struct Case {
        const char* name;
        int32_t specialDid;
        const char* eventName;
        bool abTest;
        const char* tail;  // the fields after "count_of_land_expansions"
    };
    // An id of -1 means no special currency, while 0 is a real id and is written. The amount, 9,
    // is passed in all three cases, so the id alone decides.
    const Case cases[] = {
        {"none", -1, "", false, ""},
        {"did 0", 0, "", false, R"(,"special_currency":{"0":9})"},
        {"all", 301, "Games", true,
         R"(,"special_currency":{"301":9},"live_event_name":"Games","ab_test":{"c":"a"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<CirrantDictionary> campaigns;
        if (c.abTest) {
            campaigns = std::make_shared<CirrantDictionary>();
            campaigns->addValue(std::make_shared<CirrantValue>("a"), "c");
        }
        // Level 3, 2 characters, 1 house, 0 expansions, 50 gold and 5 jelly go in here, yet the
        // balances come out before the counts.
        Player player("player", "u1", c.eventName, 0, 3, 2, 1, 0, 50, 5, c.specialDid, 9,
                      campaigns);
        std::string text = Json(*player.Fields());
        const std::string head =
            R"({"player_id":"u1","first_play_time":0,"player_level":3,"gold_balance":50,)"
            R"("jelly_balance":5,"count_of_characters":2,"count_of_houses":1,)"
            R"("count_of_land_expansions":0)";
        // This must be an assertion that stops the test: substr(head.size()) below throws if the
        // text is shorter than the head.
        ASSERT_EQ(text.substr(0, head.size()), head);
        std::string tail = c.tail;
        // The tail of the case with "ab_test" already ends with the record's closing brace; the
        // others get it here, so "none" expects just "}".
        if (!c.abTest) tail += "}";
        EXPECT_EQ(text.substr(head.size()), tail);
    }
}

TEST(KXJTAnalyticsTest, AddingToADictionaryKeepsEntriesAlreadyThere) {
    Player player("player", "u1", "", 0, 1, 1, 0, 0, 0, 0, -1, 0, nullptr);
    CirrantDictionary data;
    data.addValue(std::make_shared<CirrantValue>("old"), "player");
    player.AddToDict(data, "", true);
    // A free key is appended after the old entry. The key list must show "player" once, followed
    // by "other".
    player.AddToDict(data, "other", true);
    EXPECT_EQ(Keys(data), (std::vector<std::string>{"player", "other"}));

    CirrantDictionary top;
    top.addValue(std::make_shared<CirrantValue>("kept"), "player_id");
    // With false the fields go straight into the dictionary instead of under one key, and
    // "player_id", already taken, keeps its old value.
    player.AddToDict(top, "", false);
    // The first 42 characters reach just past "first_play_time", enough to show that the remaining
    // fields are still added after the kept one.
    EXPECT_EQ(Json(top).substr(0, 42), R"({"player_id":"kept","first_play_time":0,"p)");
}

TEST(KXJTAnalyticsTest, TheFlatRecordHasTheBackendOrderAndTheCampaignsOnlyWhenPresent) {
    KXJTAnalytics::CommonData data;
    data.playerLevel = 4;
    data.eligibleForSeasonalGames = true;
    data.playerId = "u1";
    // Three members are set, yet all 19 keys are expected: unset members are written with their
    // defaults, and only the campaigns depend on being present.
    auto flat = KXJTAnalytics::GetDictFromCommonData(data);
    EXPECT_EQ(Keys(*flat),
              (std::vector<std::string>{
                  "event_time", "first_play_time", "player_level", "player_coin_balance",
                  "player_jelly_balance", "count_of_characters", "count_of_houses",
                  "count_of_land_expansions", "is_eligible_for_quibbly_games", "doorknob_balance",
                  "player_id", "platform", "device_name", "binary_version", "os_version",
                  "manifest", "guid", "device_seq_id", "device_seq_num"}));
    // An empty dictionary is enough, because the pointer being set decides, not the number of
    // entries.
    data.campaigns = std::make_shared<CirrantDictionary>();
    EXPECT_TRUE(KXJTAnalytics::GetDictFromCommonData(data)->containsKey("player_ab_test"));
}

}  // namespace
}  // namespace town
