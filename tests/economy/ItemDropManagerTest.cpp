// Pickup triggers of item drops: recorded pickups and the triggers they route.
#include <gtest/gtest.h>

#include <stdexcept>

#include "economy/rewards/ItemDropManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "support/EconomySheets.h"
#include "support/StaticStateGuard.h"

namespace town {
namespace {

// Fails on the first trigger it is handed, then keeps the others.
class ThrowOnceObserver : public test::RecordingObserver {
  public:
    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override {
        if (!thrown) {
            // Set before the throw; set after it, the flag would stay false and later triggers
            // would fail too. The failed trigger doesn't reach the base class, so it is missing
            // from the recorded ones.
            thrown = true;
            throw std::runtime_error("observer failed");
        }
        RecordingObserver::ProcessTrigger(trigger, game);
    }
    bool thrown = false;
};

class ItemDropManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.gameState = Json::Parse(R"({"farm":{"drop_pickups":[
            {"type":"pickup","utcTimeStamp":1,"data":{},"target":"b1","dropID":"d1"},
            {"type":"pickup","utcTimeStamp":2,"data":{},"dropID":"d2"},
            {"type":"pickup","utcTimeStamp":3,"data":{},"target":"b3","dropID":"d3"}]},
            "playtime":{"level":1,"wts_start":0,"last":0,"time_at":0}})")
                             .AsDictionary();
        // Fills the table from the saved list, so both start with the same three drops: d1 and d3
        // with a target, d2 without one.
        for (const Value& entry : *PickupsInState()) drops.AddPickupTrigger(entry.AsDictionary());
        Route(observer);
    }
    // Replaces the router with one that has a single observer. A test can call it again to swap
    // out the one from SetUp.
    void Route(std::shared_ptr<test::RecordingObserver> to) {
        game.triggerRouter = std::make_shared<TriggerRouter>(TriggerRouter::ObserverList{to});
    }
    // Fetches the list from the game state on each call, so the counts reflect what a pickup has
    // removed.
    ListPtr PickupsInState() const {
        return game.gameState->Get("farm").AsDictionary()->Get("drop_pickups").AsList();
    }
    std::vector<std::string> RoutedTargets(const test::RecordingObserver& from) const {
        std::vector<std::string> out;
        for (const TriggerPtr& trigger : from.triggers) {
            const auto* routed = dynamic_cast<const Trigger*>(trigger.get());
            // "-" stands for a trigger of another class or one without a target, so such a trigger
            // would show up in the comparison and not vanish.
            out.push_back(routed && routed->Target() ? routed->Target()->Describe() : "-");
        }
        return out;
    }

    // Declared first, so it is constructed before the game and the drops and destroyed after them.
    test::StaticStateGuard guard;
    Game game;
    ItemDropManager drops;
    std::shared_ptr<test::RecordingObserver> observer = std::make_shared<test::RecordingObserver>();
};

TEST_F(ItemDropManagerTest, ExecutingAllRecordsAndRoutesOnlyTriggersWithATarget) {
    drops.ExecuteAllPickupTriggers(game);
    EXPECT_EQ(RoutedTargets(*observer), (std::vector<std::string>{"b1", "b3"}));
    // The table is emptied completely: d2 leaves it too, although its trigger wasn't routed.
    EXPECT_EQ(drops.PickupTriggerCount(), 0u);
    // Each recorded pickup was confirmed: only the drop without a target is still stored.
    ASSERT_EQ(PickupsInState()->Count(), 1u);
    EXPECT_EQ(PickupsInState()->Get(0).AsDictionary()->Get("dropID").AsString(), "d2");
    EXPECT_TRUE(game.m_bNeedsLocalSave);
}

TEST_F(ItemDropManagerTest, WithTheActionFileThePickupsWaitInTheBuffer) {
    test::StaticStateGuard::UseActionFile(true);
    ItemDropManager::DoPickupTrigger(game, Identity("d1"), drops.GetPickupTrigger(Identity("d1")));
    // The trigger is routed as usual, but the saved list keeps its three entries, whereas without
    // the action file the recorded ones leave it.
    EXPECT_EQ(PickupsInState()->Count(), 3u);
    EXPECT_EQ(RoutedTargets(*observer), (std::vector<std::string>{"b1"}));
}

TEST_F(ItemDropManagerTest, NoTargetOrNoDictionaryDoesNothing) {
    ItemDropManager::DoPickupTrigger(game, Identity("d2"), drops.GetPickupTrigger(Identity("d2")));
    // A null trigger dictionary is accepted and counts as nothing to do.
    ItemDropManager::DoPickupTrigger(game, Identity("d9"), nullptr);
    EXPECT_TRUE(observer->triggers.empty());
    EXPECT_EQ(PickupsInState()->Count(), 3u);
    // The save flag stays unset, so a call that does nothing doesn't ask for a save either.
    EXPECT_FALSE(game.m_bNeedsLocalSave);
}

TEST_F(ItemDropManagerTest, AFailingTriggerIsRaisedAfterTheWalkWithTheTableEmpty) {
    auto failing = std::make_shared<ThrowOnceObserver>();
    Route(failing);
    EXPECT_THROW(drops.ExecuteAllPickupTriggers(game), std::runtime_error);
    // The trigger for b1 throws, the walk still goes on to b3, and the exception comes out at the
    // end.
    EXPECT_EQ(RoutedTargets(*failing), (std::vector<std::string>{"b3"}));
    EXPECT_EQ(drops.PickupTriggerCount(), 0u);
    // Just d2 is left, so the pickup of d1 was recorded even though its trigger failed.
    EXPECT_EQ(PickupsInState()->Count(), 1u);
}

// Stores a new pickup trigger while it is handed one, as a routed quest step that drops more.
class StoringObserver : public test::RecordingObserver {
  public:
    // Keeps a reference, so the manager must outlive the observer's last trigger.
    explicit StoringObserver(ItemDropManager& drops) : drops(drops) {}
    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override {
        RecordingObserver::ProcessTrigger(trigger, game);
        // Changes the manager's table while ExecuteAllPickupTriggers is still walking, which the
        // walk has to withstand.
        drops.AddPickupTrigger(
            Json::Parse(R"({"type":"late","utcTimeStamp":4,"data":{},"target":"b4","dropID":"d4"})")
                .AsDictionary());
    }
    ItemDropManager& drops;
};

TEST_F(ItemDropManagerTest, ATriggerStoredDuringTheWalkStaysForItsDrop) {
    auto storing = std::make_shared<StoringObserver>(drops);
    Route(storing);
    drops.ExecuteAllPickupTriggers(game);
    EXPECT_EQ(RoutedTargets(*storing), (std::vector<std::string>{"b1", "b3"}));
    // Both routed triggers, b1 and b3, store one for d4. The second replaces the first, so one
    // remains, and the walk itself doesn't run it.
    ASSERT_EQ(drops.PickupTriggerCount(), 1u);
    EXPECT_NE(drops.GetPickupTrigger(Identity("d4")), nullptr);
}

TEST_F(ItemDropManagerTest, AnotherTriggerForADropReplacesItInPlace) {
    drops.AddPickupTrigger(
        Json::Parse(R"({"type":"again","utcTimeStamp":5,"data":{},"target":"b9","dropID":"d1"})")
            .AsDictionary());
    // An entry without a "dropID" isn't stored. With d1 replaced and not added, the count stays at
    // three.
    drops.AddPickupTrigger(
        Json::Parse(R"({"type":"none","utcTimeStamp":6,"data":{}})").AsDictionary());
    EXPECT_EQ(drops.PickupTriggerCount(), 3u);
    drops.ExecuteAllPickupTriggers(game);
    EXPECT_EQ(RoutedTargets(*observer), (std::vector<std::string>{"b9", "b3"}));  // d1 first still
}

}  // namespace
}  // namespace town
