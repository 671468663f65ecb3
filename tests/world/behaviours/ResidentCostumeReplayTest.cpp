// Replaying the resident-spawn, costume and paving records onto the live town.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ResourceManager.h"
#include "economy/costumes/CostumeManager.h"
#include "gamestate/actions/ChangeCostumeAction.h"
#include "gamestate/actions/PaveAction.h"
#include "gamestate/actions/SpawnResidentAction.h"
#include "gamestate/actions/UnlockCostumeAction.h"
#include "world/behaviours/ResidentTownFixture.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainType.h"

namespace town::test {
namespace {

// Builds action records by hand, applies them to a running game and reads the effect back from the
// simulation, the resident entity, the costume manager, the terrain and the resource amounts. Each
// test first brings the world into the state the record needs, since Apply works on whatever is
// there. Cases that must change nothing are checked next to those that must.
class ResidentCostumeReplayTest : public ResidentTownFixture {
  protected:
    size_t CountOf(int32_t did) { return World().FindAllSimulateds(did, std::nullopt).size(); }
    bool IsPath(int32_t row, int32_t col) {
        // A cell without a terrain type gives null here and counts as no path.
        const TerrainType* type = TheGame().terrain->GetTerrainType(row, col);
        return type && type->IsPath();
    }
};

TEST_F(ResidentCostumeReplayTest, SpawnedResidentsMoveIntoTheirBuilding) {
    // Without the building in the world nothing is made.
    SpawnResidentAction homeless(kGardener, std::nullopt, kHouse, "house");
    homeless.Apply(TheGame(), Now());
    EXPECT_EQ(CountOf(kGardener), 0u);
    EXPECT_FALSE(homeless.ResidentID());

    // The first replay makes the resident, hungry now, at home in the building.
    House();
    // The record starts without a resident id. Apply writes the new resident's id into it, and the
    // lookup below depends on that.
    SpawnResidentAction spawn(kGardener, std::nullopt, kHouse, "house");
    spawn.Apply(TheGame(), Now());
    ASSERT_EQ(CountOf(kGardener), 1u);
    // Asserted rather than expected, because the next line dereferences the id.
    ASSERT_TRUE(spawn.ResidentID());
    Simulated* resident = World().FindSimulated(Identity(*spawn.ResidentID()));
    ASSERT_NE(resident, nullptr);
    auto entity = resident->GetEntity<ResidentEntity>();
    EXPECT_EQ(entity->Residence(), Identity("house"));
    EXPECT_EQ(entity->HungryAt(), Now());
    EXPECT_FALSE(entity->HungerResourceId());
    EXPECT_FALSE(entity->WishExpiresAt());

    // A second replay takes that resident instead of making another.
    SpawnResidentAction again(kGardener, "stale", kHouse, "house");
    again.Apply(TheGame(), Now());
    EXPECT_EQ(CountOf(kGardener), 1u);
    // The id "stale" given to the record has been replaced by the id of the resident already
    // living there.
    EXPECT_EQ(again.ResidentID(), spawn.ResidentID());
}

TEST_F(ResidentCostumeReplayTest, CostumeRecordsDressAndUnlock) {
    House();
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now() + 100);
    auto entity = gardener->GetEntity<ResidentEntity>();
    // May be empty. It is the expected value for the cases that must leave the costume alone.
    const std::optional<int32_t> before = entity->CostumeDID();

    struct Case {
        const char* name;
        const char* target;
        int32_t costume;
        std::optional<int32_t> expected;
    };
    // The cases share one resident, so the one that succeeds comes last; run earlier, it would
    // leave 304 where the others expect the costume from before.
    const Case cases[] = {
        {"a missing resident", "gone", 304, before},
        {"an unknown costume", "gardener", 999, before},
        {"the resident dressed", "gardener", 304, 304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeCostumeAction(Identity(c.target), c.costume).Apply(TheGame(), Now());
        EXPECT_EQ(entity->CostumeDID(), c.expected);
    }

    // The submission trigger names the resident and the costume.
    ChangeCostumeAction change(*gardener, 304);
    auto data = std::make_shared<Dictionary>();
    // The live resident is passed in the data under the SIMULATED key, and the trigger carries
    // both its identity and its blueprint number.
    data->Set(PersistedSimulatedAction::SIMULATED, Value::FromObject(gardener));
    const TriggerPtr trigger = change.CreateTrigger(data);
    EXPECT_EQ(trigger->Type(), "ChangeCostumeAction");
    EXPECT_EQ(*trigger->Data()->Get("simulated_guid").AsObject<Identity>(), Identity("gardener"));
    EXPECT_EQ(trigger->Data()->Get("simulated_id").AsInt32(), kGardener);
    EXPECT_EQ(trigger->Data()->Get("costume_id").AsInt32(), 304);
    // Written as JSON, a string keeps its quotes, hence the escaped ones in the expected text.
    EXPECT_EQ(Json::Write(Value(change.ToDict()->Get("simType"))), "\"unit\"");

    // The costume must start locked, or the check after the replay would prove nothing.
    ASSERT_FALSE(TheGame().costumeManager->IsCostumeUnlocked(303));
    UnlockCostumeAction(303).Apply(TheGame(), Now());
    EXPECT_TRUE(TheGame().costumeManager->IsCostumeUnlocked(303));
}

TEST_F(ResidentCostumeReplayTest, PavingTogglesThePathAndSpendsTheCost) {
    ASSERT_FALSE(IsPath(4, 4));
    // Makes one of the two cells a path beforehand, so a single record has to turn one cell on and
    // the other off.
    ASSERT_TRUE(TheGame().terrain->ChangePath(GridPosition(4, 5)));
    // Read after the direct ChangePath call, so the difference at the end holds the record's cost
    // alone: 20 for the whole record, not 20 for each of its two cells.
    const int32_t coins = TheGame().resourceManager->Query(3);
    auto amounts = std::make_shared<AmountMap>();
    (*amounts)[3] = 20;
    PaveAction(
        Identity("p"),
        {PaveAction::PaveElement(GridPosition(4, 4)), PaveAction::PaveElement(GridPosition(4, 5))},
        std::make_shared<Cost>(amounts))
        .Apply(TheGame(), Now());
    EXPECT_TRUE(IsPath(4, 4));
    EXPECT_FALSE(IsPath(4, 5));
    EXPECT_EQ(TheGame().resourceManager->Query(3), coins - 20);
}

}  // namespace
}  // namespace town::test
