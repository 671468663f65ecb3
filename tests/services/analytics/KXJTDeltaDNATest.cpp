// The event-analytics events on the service stand-in: the player's parameters first, value
// kinds, reward product lists, premium transactions, adverts and the attribution event.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "gamestate/Game.h"
#include "platform/services/EventAnalyticsService.h"
#include "platform/services/TimeZone.h"
#include "services/analytics/KXJTDeltaDNA.h"
#include "support/AnalyticsRecord.h"

namespace town {
namespace {

using test::AnalyticsRecord;
using D = KXJTDeltaDNA;
using Service = platform::EventAnalyticsService;

TEST(KXJTDeltaDNATest, EventsAndTheirParameters) {
    // One reward serves the third case, whose lambda captures it by reference, so it has to live
    // until the loop below has finished.
    auto land = std::make_shared<Reward>();
    (*land->ResourceAmounts())[9999] = 4;  // unknown to the game: left out
    // Land 7 becomes the item with name "7", type "expansion" and amount 1. With 9999 dropped it
    // is the single item in the list.
    land->ClearedLands()->push_back(7);
    // An expected event is its name, a space and the parameters as JSON. It is compared as text,
    // so the order of the parameters counts as well as their values, and quotes tell a text from a
    // number.
    struct Case {
        const char* name;
        std::function<void(Game&)> log;
        const char* event;  // with the player's parameters
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a level-up names its level in text",
         [](Game& g) { D::LogLevelUp(g, nullptr, 12); },
         R"(levelUp {"userLevel":0,"userXP":0,"userJelly":0,"userCoins":0,"levelUpName":"12"})"},
        {"a completed mission's id is text, its duration a number",
         [](Game& g) { D::LogMissionComplete(g, D::MissionObject("mission", "Water", 42, "task", 90), nullptr); },
         R"(missionCompleted {"userLevel":0,"userXP":0,"userJelly":0,"userCoins":0,"missionName":"Water","missionID":"42","missionType":"task","missionDuration":90})"},
        {"a reward of unknown resources lists what is known, here the land",
         [&](Game& g) { const D::RewardObject r("reward", "rewardProducts", land, g); D::LogItemCollected(g, &r); },
         R"(itemCollected {"userLevel":0,"userXP":0,"userJelly":0,"userCoins":0,"reward":{"rewardProducts":{"items":[{"name":"7","type":"expansion","amount":1}]}}})"},
        {"nothing known still carries the empty list",
         [](Game& g) { const D::RewardObject r("reward", "rewardProducts", nullptr, g); D::LogItemCollected(g, &r); },
         R"(itemCollected {"userLevel":0,"userXP":0,"userJelly":0,"userCoins":0,"reward":{"rewardProducts":{"items":[]}}})"},
        {"a premium transaction for a production slot",
         [](Game& g) { D::LogTransaction(g, 15, 20, "Production_Slot_Bakery", "production slot", "PURCHASE", "Production_Slot_Bakery"); },
         R"(transaction {"userLevel":0,"userXP":0,"userJelly":0,"userCoins":0,"transactionType":"PURCHASE","transactionName":"Production_Slot_Bakery","productsSpent":{"items":[{"name":"Gems","type":"resource","amount":15}]},"productsReceived":{"items":[{"name":"Production_Slot_Bakery","type":"production slot","amount":1}]}})"},
        {"an advert start: its name, then each call-data entry",
         [](Game& g) { D::LogAdStarted(g, "video", {{"placement", "hud"}}); },
         R"(adStart {"userLevel":0,"userXP":0,"userJelly":0,"userCoins":0,"adName":"video","placement":"hud"})"},
        {"the attribution carries no player parameters; absent texts are empty",
         [](Game&) { D::LogAdjustAttributionUpgrade(nullptr, "net", "SESSION", "ag", "camp", std::nullopt, "net", std::nullopt, "tok"); },
         R"(adjustAttribution {"acquisitionChannel":"net","adjAttrActivityKind":"SESSION","adjAttrAdgroup":"ag","adjAttrCampaign":"camp","adjAttrCreative":"","adjAttrNetwork":"net","adjAttrTrackerName":"","adjAttrTrackerToken":"tok"})"},
        {"a building upgrade",
         [](Game& g) { D::LogBuildingUpgrade(g, "Bakery", "automatic", "Bakery_upgradeLevel_2"); },
         R"(changeBuildingUpgrade {"userLevel":0,"userXP":0,"userJelly":0,"userCoins":0,"buildingName":"Bakery","initiator":"automatic","upgradeName":"Bakery_upgradeLevel_2"})"},
    };
    // clang-format on
    Game game;
    // All cases share one new game, which is why level, XP, jelly and coins read 0 throughout. A
    // case that changed any of them would upset the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record has to exist before the event is logged, and a new one is made for each case
        // because the comparison below expects a list of exactly one event.
        AnalyticsRecord record;
        c.log(game);
        EXPECT_EQ(AnalyticsRecord::Events(true), std::vector<std::string>{c.event});
    }
}

// The JSON text of the table above can't tell a 32-bit number from a 64-bit one, so the variant's
// alternative is checked here directly.
TEST(KXJTDeltaDNATest, ParameterKindsAreKept) {
    AnalyticsRecord record;
    Game game;
    D::LogMissionComplete(game, D::MissionObject("mission", "Water", 42, "task", 90), nullptr);
    // The list is held in a named local because params, below, is bound to something reached
    // through its first element.
    const auto events = Service::Events();
    ASSERT_EQ(events.size(), 1u);
    const Service::Params& params = events[0].Parameters();
    // Four player parameters come first and four mission parameters follow, so missionID is at
    // index 5 and the duration at index 7. Asserting the size keeps those indexes in range.
    ASSERT_EQ(params.size(), 8u);
    EXPECT_TRUE(std::holds_alternative<int32_t>(params[0].second.value));      // userLevel
    EXPECT_TRUE(std::holds_alternative<std::string>(params[5].second.value));  // missionID
    EXPECT_TRUE(std::holds_alternative<uint64_t>(params[7].second.value));     // duration
}

// The device object carries the zone's offset as signed hours and minutes, east positive.
TEST(KXJTDeltaDNATest, TheDeviceObjectCarriesTheZoneOffset) {
    // Offsets are in seconds: 19800 is 5 h 30 min, giving "+0530". For -12600 the sign belongs to
    // the whole, 3 h 30 min west, so the text is "-0330"; rounding the hours down would wrongly
    // give "-0430". Zero takes a plus sign.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "+0000"}, {19800, "+0530"}, {-12600, "-0330"}, {50400, "+1400"}, {-36000, "-1000"}};
    Game game;
    for (const auto& [offset, text] : cases) {
        // The lambda copies the offset under its own name, since a structured binding can't be
        // captured plainly in C++17. The source must be set before the device object is built, as
        // that is when the offset is read.
        platform::TimeZone::SetSource([offset = offset](int64_t) { return offset; });
        const D::DeviceObject device = game.GetDeltaDNADeviceObject();
        // If the parameter is missing, found stays empty and the comparison fails. A parameter of
        // another kind makes std::get throw.
        std::string found;
        for (const auto& [name, param] : device.Parameters())
            if (name == "timezoneOffset") found = std::get<std::string>(param.value);
        EXPECT_EQ(found, text) << offset;
    }
    // The source is shared by the whole process; left in place, it would carry the last offset,
    // -36000, into later tests.
    platform::TimeZone::SetSource(nullptr);
}

}  // namespace
}  // namespace town
