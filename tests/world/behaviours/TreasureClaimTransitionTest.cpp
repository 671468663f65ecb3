// The selection transition of a claimable chest, as the start-up hooks install it: at home and
// in a friend's town it is the reward transition, and applying it claims the chest.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "economy/treasure/TreasureManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/services/ManualTimerScheduler.h"
#include "services/analytics/KXAnalytics.h"
#include "session/modes/ShowTreasureRewardTransition.h"
#include "support/StartedTownTest.h"
#include "support/TownScript.h"
#include "world/behaviours/SimulatedTreasure.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town::test {
namespace {

// Builds a chest by hand, as an entity and as a saved entry, loads it ready to be claimed and
// checks the selection transition it then carries. The first test reads that transition after
// loading, clears it, and reads it again after entering the friend-town claiming state. The second
// applies the transition to the session and steps the world until the chest is gone. For that test
// the world's analytics pointer is swapped for a counting one, so the report of the claim can be
// read back.
constexpr int32_t kChest = 501;
constexpr const char* kSpawner = "time_to_spawn";

// Counts the chest claims the game reports.
class ChestPickups : public KXAnalytics {
  public:
    // Keeps the dids in the order they arrive, so a chest reported twice would show up as two
    // entries.
    void LogChestPickup(int32_t did) override { dids.push_back(did); }
    std::vector<int32_t> dids;
};

class TreasureClaimTransitionTest : public StartedTownTest {
  protected:
    // A saved chest whose uncovering is over, so it loads claimable.
    Simulated& LoadUncovered(const char* label) {
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::TREASURE, kChest, &id, true);
        const auto chest = entity->GetDecorator<TreasureEntity>();
        chest->SetTreasureTiming(TheGame().treasureManager->FindTreasureSpawner(kSpawner));
        const uint64_t now = MVUtils::EpochTime();
        // One second in the past, so the load finds the uncovering already over.
        chest->SetClearCompleteTime(now - 1);
        DictPtr entry = Dictionary::Create();
        entry->Set("did", kChest);
        entry->Set("label", label);
        entry->Set("treasure_spawner_name", kSpawner);
        entry->Set("clear_complete_time", now - 1);
        DictPtr farm = MVUtils::LoadDict(TheGame().gameState, "farm");
        MVUtils::GetOrCreateList(farm, "treasure", ListKind::Any)->Add(entry);
        return *Simulated::Treasure::Load(entity, World(), platform::Vector2(100, 100), now);
    }
    // Gives null both when nothing is selected and when the selected transition is of another
    // type. The pointer does not own the transition, so use it only while the chest still holds
    // that selection.
    static const Session::ShowTreasureRewardTransition* RewardTransition(Simulated& chest) {
        return dynamic_cast<const Session::ShowTreasureRewardTransition*>(
            chest.InteractionState().SelectedTransition().get());
    }
};

TEST_F(TreasureClaimTransitionTest, AClaimableChestsSelectionShowsItsRewardAtHomeAndAway) {
    Simulated& chest = LoadUncovered("t1");
    ASSERT_EQ(chest.Action(), Simulated::Treasure::Claiming.get());
    const auto* home = RewardTransition(chest);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->treasureId, chest.Id());

    // Without this the second check could pass on the transition left over from loading. Do not
    // use home after this line.
    chest.InteractionState().SetSelectedTransition(nullptr);
    Simulated::Treasure::Claiming_Friend->Enter(World(), chest);
    const auto* away = RewardTransition(chest);
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(away->treasureId, chest.Id());
}

TEST_F(TreasureClaimTransitionTest, ApplyingTheTransitionClicksTheChestWhichIsClaimedAndReported) {
    Simulated& chest = LoadUncovered("t1");
    // Copied out, because the chest reference must not be used once the claim has removed the
    // chest.
    const Identity id = chest.Id();
    ChestPickups pickups;
    KXAnalytics* const before = World().analytics;
    World().analytics = &pickups;
    const auto transition = chest.InteractionState().SelectedTransition();
    ASSERT_NE(transition, nullptr);
    transition->Apply(TheSession());
    for (int i = 0; i < 2 && World().FindSimulated(id); ++i) World().Simulate(TheSession());
    // Put back before the checks, since pickups is a local that ends with this test body.
    World().analytics = before;
    EXPECT_EQ(World().FindSimulated(id), nullptr);
    EXPECT_EQ(pickups.dids, std::vector<int32_t>{kChest});
    int collected = 0;
    for (const std::string& type : script_->Town().Observer().types)
        collected += type == "TreasureCollectAction";
    EXPECT_EQ(collected, 1);
}

}  // namespace
}  // namespace town::test
