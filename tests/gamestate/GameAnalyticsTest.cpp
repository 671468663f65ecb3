// The analytics objects a game builds for the backend's stat events, over the demo town.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantAnalytics.h"
#include "content/ResourceManager.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "services/analytics/KXJTAnalytics.h"
#include "services/sync/KXAuth.h"
#include "support/SimulatedKeys.h"
#include "support/TownScript.h"
#include "world/grid/Terrain.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/EntityCtor.h"

namespace town::test {
namespace {

// The field's text form ("<absent>" without it); Float values as their number.
std::string Field(const CirrantDictionary& fields, const std::string& key) {
    // A missing key becomes a marker text, so a table of expected fields can also state that a
    // field must not be there.
    const std::shared_ptr<CirrantObjectBase> value = fields.objectWithKey(key);
    if (!value) return "<absent>";
    // Float fields are cut to a whole unsigned number before printing, so expected texts need no
    // decimals. This suits only values that are not negative.
    if (auto number = std::dynamic_pointer_cast<CirrantValue>(value);
        number && number->Type() == CirrantObjectBase::IsType::Float)
        return std::to_string(static_cast<uint64_t>(number->FloatVal()));
    return value->ToString();
}

// The demo town's game (20 gems, 500 coins, level 1) with a signed-in user and A/B campaigns.
class GameAnalyticsTest : public ::testing::Test {
  protected:
    // The script runs first because its step sets up the game that the rest of this method
    // changes. The user is saved before being replaced, since the player object is shared beyond
    // this fixture.
    void SetUp() override {
        script_.Run();
        savedUser_ = Cirrant::Player()->UserData();
        auto user = std::make_shared<CirrantDictionary>();
        user->addValue(std::make_shared<CirrantValue>("u-7"), "userId");
        Cirrant::Player()->SetUserData(user, true);
        // The campaigns are a static too. Tests compare the pointer, so the analytics objects must
        // carry this same dictionary and not a copy.
        KXAuth::campaigns = std::make_shared<CirrantDictionary>();
        KXAuth::campaigns->addValue(std::make_shared<CirrantValue>("a"), "store_test");
        // The device numbers must start again here: the meta test expects its first object to have
        // number 0, whichever tests ran before.
        CirrantAnalytics::Reset();
        Game& game = TheGame();
        // A new manager holds no event, so a test has an active one only after calling StartEvent.
        game.communityEventManager = std::make_shared<CommunityEventManager>(nullptr);
    }
    void TearDown() override {
        // When no user was saved, an empty dictionary is put in place of null, so the test's user
        // id does not stay behind.
        Cirrant::Player()->SetUserData(
            savedUser_ ? savedUser_ : std::make_shared<CirrantDictionary>(), true);
        KXAuth::campaigns = nullptr;
        ResourceManager::QUIBBLY_GAMES_CURRENCY = savedSeasonalCurrency_;
    }

    Game& TheGame() { return script_.TheGame(); }

    // A world object of the blueprint with extra invariable entries.
    void Add(std::shared_ptr<Blueprint> blueprint, const std::string& id,
             KindBlueprints::Entries invariable = {}) {
        // The blueprint is completed before the entity is created from it. The extra entries are
        // written after the common simulation keys.
        AddSimulatedKeys(blueprint->Invariable());
        for (const auto& [key, value] : invariable) blueprint->Invariable().SetItem(key, value);
        TheGame().simulation->CreateSimulated(EntityCtor(blueprint).Create(Identity(id)), nullptr,
                                              platform::Vector2(0, 0));
    }

    // Two residents and a wanderer; two houses among four buildings; three bought slots; the
    // first saved building finished at 1577836032.
    void FillTheTown() {
        Add(KindBlueprints::Resident(), "r1");
        Add(KindBlueprints::Resident(), "r2");
        // Differs from the two residents only by this flag, which keeps it out of the character
        // count.
        std::shared_ptr<Blueprint> wanderer = KindBlueprints::Resident();
        wanderer->Variable().SetItem("wanderer", true);
        Add(wanderer, "w1");
        // What makes a building a house is a list of residents with something in it: one or two
        // entries count as one house each, while the empty list of "b3" and the null of "b4" do
        // not count.
        Add(KindBlueprints::Building(), "h1", {{"residents", Json::Parse("[201]")}});
        Add(KindBlueprints::Building(), "h2", {{"residents", Json::Parse("[201,202]")}});
        Add(KindBlueprints::Building(), "b3", {{"residents", Json::Parse("[]")}});
        Add(KindBlueprints::Building(), "b4", {{"residents", Value()}});
        // Three slots count as two expansions, as the first belongs to the starting land. With a
        // single slot the count is 0.
        TheGame().terrain->purchasedSlots = {1, 2, 3};
        // The first play time comes from the finish time of the first saved building. The value is
        // a multiple of 128, the spacing of floats at this size, so it is exact even when held as
        // a float.
        TheGame().gameState->Get("farm").AsDictionary()->Set(
            "buildings", Json::Parse(R"([{"build_finish_time":1577836032}])"));
    }

    // Replaces the whole list of definitions, so there is one event at a time. A value id of -1
    // means no value resource, and a prerequisite of -1 means no quest is required.
    void StartEvent(const std::string& id, int32_t valueId, int32_t prerequisite) {
        auto event = std::make_shared<CommunityEvent>();
        event->m_sID = id;
        event->m_sName = "Event " + id;
        event->m_nValueID = valueId;
        event->m_nQuestPrereqID = prerequisite;
        // Running by the backend's word online, by its dates offline.
        event->SetActive(true);
        // The widest possible range of dates, so the event is running whatever the clock says.
        event->m_pStartDate = std::numeric_limits<int64_t>::min();
        event->m_pEndDate = std::numeric_limits<int64_t>::max();
        TheGame().communityEventManager->m_pCommunityEventDefinitions = {event};
    }

    // A one-step script that loads the saved game of player "p". It is only described here; SetUp
    // runs it.
    TownScript script_{
        Json::Parse(R"({"player":"p","files":{"game.json":)"
                    R"("tests/gamestate/fixtures/game.json"},"steps":[{"at":0,"do":"game"}]})")
            .AsDictionary()};
    // Read while the fixture is constructed, before a test body can change the static, so TearDown
    // restores the true starting value.
    int32_t savedSeasonalCurrency_ = ResourceManager::QUIBBLY_GAMES_CURRENCY;
    std::shared_ptr<CirrantDictionary> savedUser_;
};

TEST_F(GameAnalyticsTest, AnEmptyTownCountsOneCharacter) {
    // The starting slot alone, which must not be reported as an expansion.
    TheGame().terrain->purchasedSlots = {1};
    const KXJTAnalytics::PlayerObject player = TheGame().GetAnalyticsPlayerObject();
    EXPECT_EQ(Field(*player.Fields(), "count_of_characters"), "1");
    EXPECT_EQ(Field(*player.Fields(), "count_of_houses"), "0");
    EXPECT_EQ(Field(*player.Fields(), "count_of_land_expansions"), "0");
    EXPECT_EQ(Field(*player.Fields(), "first_play_time"), "0");  // no saved building
    // The player counts as one character even with no residents in the world.
    EXPECT_EQ(TheGame().GetAnalyticsCommonData().characters, 1);
}

TEST_F(GameAnalyticsTest, PlayerAndCommonDataCountTheTown) {
    FillTheTown();
    const KXJTAnalytics::PlayerObject player = TheGame().GetAnalyticsPlayerObject();
    EXPECT_EQ(player.Key(), "player");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"player_id", "u-7"},
        {"first_play_time", "1577836032"},
        {"player_level", "1"},
        {"gold_balance", "500"},
        {"jelly_balance", "20"},
        {"count_of_characters", "3"},  // 1 + two residents; the wanderer is none
        {"count_of_houses", "2"},
        {"count_of_land_expansions", "2"},
        {"special_currency", "<absent>"},  // no event
        {"live_event_name", "<absent>"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(Field(*player.Fields(), key), value) << key;
    // Compares pointers: the object refers to the shared campaigns dictionary itself.
    EXPECT_EQ(player.Fields()->objectWithKey("ab_test"), KXAuth::campaigns);

    // The flat record must agree with the player object on the same town: 1 + 2 characters, 2
    // houses and 3 - 1 expansions.
    const KXJTAnalytics::CommonData data = TheGame().GetAnalyticsCommonData();
    EXPECT_EQ(data.playerId, "u-7");
    EXPECT_EQ(data.firstPlayTime, 1577836032u);
    EXPECT_EQ(data.playerLevel, 1);
    EXPECT_EQ(data.softCurrency, 500);
    EXPECT_EQ(data.premiumCurrency, 20);
    EXPECT_EQ(data.characters, 3);
    EXPECT_EQ(data.houses, 2);
    EXPECT_EQ(data.landExpansions, 2);
    EXPECT_EQ(data.campaigns, KXAuth::campaigns);
    EXPECT_FALSE(data.eligibleForSeasonalGames);
}

TEST_F(GameAnalyticsTest, ADamagedFirstBuildingFailsTheObjects) {
    // The entry 7 is a number where a building's dictionary is expected, so reading its finish
    // time throws. Both builders let the exception out, while FirstPlayTime catches it and answers
    // 0.
    TheGame().gameState->Get("farm").AsDictionary()->Set("buildings", Json::Parse("[7]"));
    EXPECT_ANY_THROW(TheGame().GetAnalyticsPlayerObject());
    EXPECT_ANY_THROW(TheGame().GetAnalyticsCommonData());
    EXPECT_EQ(TheGame().FirstPlayTime(), 0u);  // the guarded query
}

TEST_F(GameAnalyticsTest, TheActiveEventAndTheSeasonalGames) {
    // Three results depend on different inputs. The special currency follows the event's value id,
    // the seasonal amount is the balance of the resource named by the static, and eligibility
    // follows the event's id and prerequisite. So "no value resource" has no special currency yet
    // stays eligible, and a static of -1 or 999 gives an amount of 0 while the event still reports
    // its own resource.
    struct Case {
        const char* name;
        const char* id;  // null: no event
        int32_t valueId, prerequisite, seasonalCurrency;
        // An unknown resource such as 999 is reported with a balance of 0; only a value id of -1
        // or having no event leaves the field out.
        const char* special;  // "special_currency" as JSON, or "<absent>"
        bool eligible;
        int32_t seasonalAmount;
    };
    const Case cases[] = {
        {"no event", nullptr, 3, -1, 3, "<absent>", false, 500},
        {"games, no prerequisite", "1", 3, -1, -1, R"({"3":500})", true, 0},
        {"games' last day", "2", 2, -1, 2, R"({"2":20})", true, 20},
        {"games, quest not done", "1", 3, 77, 3, R"({"3":500})", false, 500},
        {"another event", "3", 3, -1, 999, R"({"3":500})", false, 0},
        {"no value resource", "1", -1, -1, 3, "<absent>", true, 500},
        {"unknown value resource", "4", 999, -1, 3, R"({"999":0})", false, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceManager::QUIBBLY_GAMES_CURRENCY = c.seasonalCurrency;
        // Needed for a case without an event, which does not call StartEvent and would otherwise
        // see the event of the case before it.
        TheGame().communityEventManager->m_pCommunityEventDefinitions.clear();
        if (c.id) StartEvent(c.id, c.valueId, c.prerequisite);
        const KXJTAnalytics::PlayerObject player = TheGame().GetAnalyticsPlayerObject();
        const std::shared_ptr<CirrantObjectBase> special =
            player.Fields()->objectWithKey("special_currency");
        // Parsing and writing the text again gives it the writer's own format, so the comparison
        // is about content and not spacing.
        EXPECT_EQ(special ? Json::Write(Json::Parse(special->ToJsonString())) : "<absent>",
                  c.special);
        EXPECT_EQ(Field(*player.Fields(), "live_event_name"),
                  c.id ? "Event " + std::string(c.id) : "<absent>");
        const KXJTAnalytics::CommonData data = TheGame().GetAnalyticsCommonData();
        EXPECT_EQ(data.eligibleForSeasonalGames, c.eligible);
        EXPECT_EQ(data.seasonalCurrency, c.seasonalAmount);
    }
}

TEST_F(GameAnalyticsTest, MetaTakesTheTrackingVersionAndTheNextDeviceNumber) {
    struct Case {
        // A given -1 asks for the default tracking version, 4. Other numbers are used as they are,
        // and 0 counts as a real version, not as unset.
        int32_t given, tracking;
    };
    const Case cases[] = {{-1, 4}, {5, 5}, {0, 0}};
    std::string deviceGuid;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].given);
        const KXJTAnalytics::MetaObject meta =
            TheGame().GetAnalyticsMetaObject("chest_pickup", cases[i].given);
        const CirrantDictionary& fields = *meta.Fields();
        EXPECT_EQ(meta.Key(), "meta");
        EXPECT_EQ(Field(fields, "event_name"), "chest_pickup");
        EXPECT_EQ(Field(fields, "tracking_version"), std::to_string(cases[i].tracking));
        EXPECT_EQ(Field(fields, "device_seq_num"), std::to_string(i));  // 0, 1, 2
        // The first pass records the device id that the later passes, and the flat record after
        // the loop, must repeat.
        if (i == 0) deviceGuid = Field(fields, "device_seq_id");
        EXPECT_EQ(Field(fields, "device_seq_id"), deviceGuid);  // the same device id
        EXPECT_NE(Field(fields, "guid"), deviceGuid);           // a fresh one each time
        // The time is held as a float, which keeps 24 significant bits, so the expected value goes
        // through the same narrowing. Compared directly, a large time could differ by the
        // rounding.
        EXPECT_EQ(Field(fields, "event_time"),
                  std::to_string(
                      static_cast<uint64_t>(static_cast<float>(CirrantAnalytics::AnalyticTime()))));
    }
    // The flat record takes the next number of the same sequence.
    const KXJTAnalytics::CommonData data = TheGame().GetAnalyticsCommonData();
    EXPECT_EQ(data.deviceGuid, deviceGuid);
    // The three meta objects took 0, 1 and 2, so building the common data uses up 3. Another call
    // placed before this one would shift the number.
    EXPECT_EQ(data.deviceSequenceNumber, 3u);
}

}  // namespace
}  // namespace town::test
