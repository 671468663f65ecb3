// The treasure spawners on TestTown with the demo sheet "TreasureSpawn" (own town: chest 501,
// "time_to_spawn", limit 2, 3600 to 7200 s; friend town: "wendle_time_to_spawn") and timers on
// a manual clock: the sheet, scheduling and catching up, the timer's tick, placing, claiming
// from a full spawner, the feature lock, the friend-town spawner and the friend-town tally.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/accounts/CirrantUser.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "content/DatabaseManager.h"
#include "content/Reward.h"
#include "economy/features/FeatureManager.h"
#include "economy/treasure/FriendTreasureTally.h"
#include "economy/treasure/TreasureManager.h"
#include "economy/treasure/TreasureSpawner.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/services/LogSink.h"
#include "platform/services/ManualTimerScheduler.h"
#include "services/store/Config.h"
#include "services/sync/KXJTCirrant.h"
#include "session/Session.h"
#include "support/LogCapture.h"
#include "support/StartedTownTest.h"
#include "support/TempFolder.h"
#include "support/TownScript.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

constexpr const char* kSpawner = "time_to_spawn";
constexpr uint64_t kMin = 3600;
constexpr uint64_t kMax = 7200;
constexpr uint64_t kAverage = (kMin + kMax) / 2;

class TreasureSpawnerTest : public StartedTownTest {
  protected:
    TreasureManager& Manager() { return *TheGame().treasureManager; }
    TreasureSpawner& Spawner() { return *Manager().FindTreasureSpawner(kSpawner); }
    size_t Chests() {
        return TheGame().simulation->FindAllSimulateds(501, EntityType::TREASURE).size();
    }
    std::optional<uint64_t> SavedTime() {
        const DictPtr state = MVUtils::TryLoadDict(Farm(), "treasure_state");
        return state ? MVUtils::TryLoadNullableUlong(state, kSpawner) : std::nullopt;
    }
    DictPtr SavedState(std::optional<uint64_t> time) {
        DictPtr state = Dictionary::Create();
        state->Set(kSpawner, time ? Value(*time) : Value());
        return state;
    }
    // The spawner's next time lies a drawn delay from now, saved and armed.
    void ExpectFreshDelay(const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(Spawner().TimeToTreasure().has_value());
        const uint64_t next = *Spawner().TimeToTreasure();
        EXPECT_GE(next, Now() + kMin);
        EXPECT_LT(next, Now() + kMax);
        EXPECT_EQ(SavedTime(), next);
        EXPECT_TRUE(Spawner().TimerArmed());
        EXPECT_DOUBLE_EQ(Spawner().TimerInterval(), static_cast<double>(next - Now()) * 1000.0);
    }
};

TEST_F(TreasureSpawnerTest, TheSheetGivesTheTownItsOwnSpawnersOnly) {
    ASSERT_EQ(Manager().TreasureSpawners().size(), 1u);
    const TreasureSpawner& own = Spawner();
    EXPECT_EQ(own.DidsToSpawn(), std::vector<int32_t>{501});
    EXPECT_EQ(own.SpawnMessage(), "time_to_spawn_spawn");
    EXPECT_EQ(own.FeatureLockName(), "allow_treasure");
    EXPECT_EQ(own.SpawnLimit(), 2);
    EXPECT_EQ(own.MinTime(), 3600);
    EXPECT_EQ(own.MaxTime(), 7200);
    EXPECT_FALSE(own.IsWendleSpawner());
    EXPECT_EQ(Manager().FindTreasureSpawner("wendle_time_to_spawn"), nullptr);

    Session::InFriendsGame(true);
    const TreasureManager visiting(&TheSession(), DatabaseManager::Instance());
    Session::InFriendsGame(false);
    ASSERT_EQ(visiting.TreasureSpawners().size(), 1u);
    EXPECT_EQ(visiting.TreasureSpawners()[0]->PersistName(), "wendle_time_to_spawn");
    EXPECT_TRUE(visiting.TreasureSpawners()[0]->IsWendleSpawner());

    const DatabaseManager empty;
    const TreasureManager none(&TheSession(), empty);
    EXPECT_TRUE(none.TreasureSpawners().empty());
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Error,
                               "Cannot find database with sheet name: TreasureSpawn"));
}

TEST_F(TreasureSpawnerTest, RestoringTheTimersByWhatWasSaved) {
    // Nothing saved: a delay drawn and recorded.
    Manager().InitializeTreasureTimers(Dictionary::Create());
    ExpectFreshDelay("nothing saved");

    // Away for less than the pending time: the timer waits the rest and its tick places one.
    Manager().InitializeTreasureTimers(SavedState(Now() + 100));
    EXPECT_DOUBLE_EQ(Spawner().TimerInterval(), 100000.0);
    Manager().OnUpdate(TheSession());
    EXPECT_EQ(Chests(), 0u);
    timers_->Advance(100000);
    EXPECT_FALSE(Spawner().TimerArmed()) << "one shot";
    script_->Town().Clock().Advance(100);
    Manager().OnUpdate(TheSession());
    EXPECT_EQ(Chests(), 1u);
    ExpectFreshDelay("after the placement");
    ASSERT_EQ(MVUtils::LoadList(Farm(), "treasure", ListKind::Any)->Count(), 1u);
}

TEST_F(TreasureSpawnerTest, AwayForTenAverageDelaysFillsTheFreePlacesAtTheNextPlayFrame) {
    Manager().InitializeTreasureTimers(SavedState(Now() - 10 * kAverage));
    EXPECT_FALSE(Spawner().TimerArmed());
    EXPECT_EQ(Chests(), 0u);
    Manager().OnUpdate(TheSession());
    EXPECT_EQ(Chests(), 2u);
    EXPECT_EQ(Spawner().Count(), 2);
    // Full: nothing scheduled, and a further order places nothing.
    EXPECT_EQ(Spawner().TimeToTreasure(), std::nullopt);
    EXPECT_EQ(SavedTime(), std::nullopt);
    EXPECT_FALSE(Spawner().PlaceTreasure());
    EXPECT_EQ(MVUtils::LoadList(Farm(), "treasure", ListKind::Any)->Count(), 2u);

    // Claiming one of them draws a new delay from the claim time.
    script_->Town().Clock().Advance(500);
    Spawner().MarkCollected();
    ExpectFreshDelay("after the claim");
}

TEST_F(TreasureSpawnerTest, TheCatchUpCountIsOnePlusTheAverageDelaysPassedAtMostTheFreePlaces) {
    struct Case {
        uint64_t ago;
        int placed;
    };
    for (const Case c :
         {Case{0, 1}, Case{kAverage - 1, 1}, Case{kAverage, 2}, Case{100 * kAverage, 2}}) {
        Manager().InitializeTreasureTimers(SavedState(Now() - c.ago));
        EXPECT_FALSE(Spawner().TimerArmed()) << c.ago;
        EXPECT_EQ(TheSession().CheckAsyncRequest(Spawner().SpawnMessage()).AsInt32(), c.placed)
            << c.ago;
    }
}

TEST_F(TreasureSpawnerTest, OnlyTheLaterOfTwoPostsIsPlaced) {
    TheSession().AddAsyncResponse(Spawner().SpawnMessage(), Value(2));
    TheSession().AddAsyncResponse(Spawner().SpawnMessage(), Value(1));
    Manager().OnUpdate(TheSession());
    EXPECT_EQ(Chests(), 1u);
}

TEST_F(TreasureSpawnerTest, EqualShortestAndLongestDelaysGiveExactlyThatDelay) {
    TreasureSpawner fixed({501}, "fixed", "", 1, 60, 60, false, &TheSession());
    fixed.Start();
    EXPECT_EQ(fixed.TimeToTreasure(), Now() + 60);
    EXPECT_DOUBLE_EQ(fixed.TimerInterval(), 60000.0);
}

TEST_F(TreasureSpawnerTest, ChestsArePlacedOnTheEdgeOfTheBoughtLand) {
    Terrain& terrain = *TheGame().terrain;
    // No bought land: every try misses and the last candidate is used all the same.
    ASSERT_FALSE(terrain.PurchasedExtent().has_value());
    EXPECT_TRUE(Spawner().PlaceTreasure());
    EXPECT_EQ(Chests(), 1u);
    const platform::Vector2 fallback = Spawner().GenerateLocation();
    EXPECT_EQ(fallback.x, 0.0f);
    EXPECT_EQ(fallback.y, 0.0f);

    // Two slots side by side: an L-shaped edge, part of it not bought.
    terrain.AddExpansionSlot(0);
    terrain.AddExpansionSlot(1);
    ASSERT_TRUE(terrain.PurchasedExtent().has_value());
    const AlignedBox extent = *terrain.PurchasedExtent();
    for (int i = 0; i < 20; ++i) {
        const platform::Vector2 at = Spawner().GenerateLocation();
        const bool left = at.x == std::round(extent.xmin);
        const bool bottom = at.y == std::round(extent.ymin);
        EXPECT_TRUE(left || bottom) << at.x << ", " << at.y;
        const platform::Vector2 inside =
            left ? platform::Vector2(at.x + 1, at.y) : platform::Vector2(at.x, at.y + 1);
        EXPECT_TRUE(terrain.CheckIsPurchasedArea(inside)) << at.x << ", " << at.y;
    }
}

TEST_F(TreasureSpawnerTest, ALockedSpawnerStartsAtThePlayFrameAfterItsFeatureUnlocks) {
    TempFolder folder;
    folder.Write("lock.json", R"({"type": "unlock", "feature": "allow_treasure"})");
    const auto shipped = Config::FEATURE_DATA_PATH;
    Config::FEATURE_DATA_PATH = std::vector<std::string>{folder.Join("lock.json")};
    const auto features = std::make_shared<FeatureManager>();
    Config::FEATURE_DATA_PATH = shipped;
    const auto kept = TheGame().featureManager;
    TheGame().featureManager = features;

    Spawner().Reset(std::nullopt);
    EXPECT_FALSE(Spawner().FeatureUnlocked());
    EXPECT_EQ(Spawner().TimeToTreasure(), std::nullopt);
    Manager().OnUpdate(TheSession());
    EXPECT_EQ(Spawner().TimeToTreasure(), std::nullopt);
    features->UnlockFeature("allow_treasure");
    Manager().OnUpdate(TheSession());
    ExpectFreshDelay("once unlocked");
    TheGame().featureManager = kept;
}

// A visit's spawner: the period's counters in the player's profile decide how many chests come,
// almost at once; nothing of it is saved in the town.
TEST_F(TreasureSpawnerTest, AFriendTownSpawnerPlacesWhatThePeriodLeavesAndSavesNothing) {
    struct Case {
        const char* name;
        int64_t periodLeft;  // seconds of the running period; 0 for none, below 0 for one ended
        int32_t collected;
        double interval;
        int placed;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"no period yet",             0,   0, 1.0,   3},
        {"a period with 1 collected", 500, 1, 500.0, 2},
        {"a period that ended",       -5,  2, 1.0,   3},
    };
    // clang-format on
    auto data = std::make_shared<CirrantDictionary>();
    data->addValue(std::make_shared<CirrantDictionary>(), "custom");
    Cirrant::Player()->SetUserData(data, false);
    // The farm's treasure keys as JSON, which the friend town's chests leave as they are.
    const auto treasureKeys = [this] {
        const Value* records = Farm()->Find("treasure");
        const Value* times = Farm()->Find("treasure_state");
        return (records ? Json::Write(*records) : "none") + (times ? Json::Write(*times) : "none");
    };
    const std::string before = treasureKeys();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t server = CirrantTime::AdjustedServerTime();
        KXJTCirrant::WendTownTreasureSpawnTimestamp(c.periodLeft == 0 ? 0 : server + c.periodLeft);
        KXJTCirrant::WendTownTreasureCollected(c.collected);
        auto spawner =
            std::make_shared<TreasureSpawner>(std::vector<int32_t>{501}, "wendle_time_to_spawn",
                                              "allow_treasure", 3, 600, 86400, true, &TheSession());
        spawner->Start();
        ASSERT_TRUE(spawner->TimerArmed());
        EXPECT_DOUBLE_EQ(spawner->TimerInterval(), c.interval);
        if (c.periodLeft <= 0) {
            EXPECT_EQ(KXJTCirrant::WendTownTreasureSpawnTimestamp(), server + 86400);
            EXPECT_EQ(KXJTCirrant::WendTownTreasureCollected(), 0);
        }
        timers_->Advance(c.interval);
        const Value posted = TheSession().CheckAsyncRequest(spawner->SpawnMessage());
        ASSERT_TRUE(posted.IsInteger());
        EXPECT_EQ(posted.AsInt32(), 3);
        int placed = 0;
        for (int i = 0; i < posted.AsInt32(); ++i) placed += spawner->PlaceTreasure() ? 1 : 0;
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(spawner->Count(), c.placed);
        // Nothing of the friend town's chests is recorded.
        EXPECT_EQ(treasureKeys(), before);
        for (const auto& chest : TheGame().simulation->FindAllSimulateds(501, EntityType::TREASURE))
            TheGame().simulation->RemoveSimulated(*chest);
        spawner->Stop();
    }
}

TEST(FriendTreasureTallyTest, CoinsGemsAndExperienceAreTalliedOtherResourcesStayBehind) {
    struct Case {
        const char* before;  // the tally dictionary's JSON, or null for none
        const char* reward;
        const char* after;
    };
    const Case cases[] = {
        {nullptr, R"({"resources":{"3":10,"2":2,"5":7,"1001":4}})",
         R"({"KXJT_friends_coinreward_key":10,"KXJT_friends_jellyreward_key":2,)"
         R"("KXJT_friends_xpreward_key":7,"KXJT_friends_chestscollected_key":1})"},
        {R"({"KXJT_friends_coinreward_key":5,"KXJT_friends_chestscollected_key":3})",
         R"({"resources":{"3":10}})",
         R"({"KXJT_friends_coinreward_key":15,"KXJT_friends_chestscollected_key":4})"},
        {nullptr, R"({"resources":{"1001":4}})", R"({"KXJT_friends_chestscollected_key":1})"},
    };
    for (const Case& c : cases) {
        CirrantDictionary privateData;
        if (c.before)
            privateData.setValue(std::make_shared<CirrantDictionary>(std::string_view(c.before)),
                                 FriendTreasureTally::REWARD_KEY);
        FriendTreasureTally::Add(privateData, Reward::FromObject(Json::Parse(c.reward)));
        const auto tally = std::dynamic_pointer_cast<CirrantDictionary>(
            privateData.objectWithKey(FriendTreasureTally::REWARD_KEY));
        ASSERT_NE(tally, nullptr) << c.reward;
        EXPECT_EQ(Json::Write(Json::Parse(tally->ToJsonString())), c.after) << c.reward;
    }
}

TEST(FriendTreasureTallyTest, AClaimWithoutUserDataTalliesNothingAndWarns) {
    LogCapture log;
    CirrantUser user;
    FriendTreasureTally::Claim(&user, Reward::FromObject(Json::Parse(R"({"resources":{"3":10}})")));
    EXPECT_EQ(user.UserData(), nullptr);
    EXPECT_TRUE(log.Contains(
        platform::LogLevel::Warning,
        "FriendTreasureTally.Claim - no user data, the friend town's chest is not tallied"));
}

}  // namespace
}  // namespace town::test
