// A world object's ground beyond its box: mirroring it, and its mark on the terrain.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "content/DatabaseManager.h"
#include "foundation/OrvelGameResources.h"
#include "presentation/IDisplayController.h"
#include "presentation/MVAnimatedSprite.h"
#include "presentation/SpriteAnimationModel.h"
#include "support/EngineFixture.h"
#include "support/TerrainFixture.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/EnclosureManager.h"
#include "world/grid/Fence.h"
#include "world/grid/Scaffolding.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {
namespace {

using platform::Vector2;
using platform::Vector3;
using test::WorldBlueprints;

// Arguments run xmin, xmax, ymin, ymax, the order in which `Describe()` prints them, so the
// expected strings below can be read against these calls. The box is wrapped in a `Value` because
// the blueprints take their properties in that form.
Value Box(float xmin, float xmax, float ymin, float ymax) {
    return Value::FromObject(std::make_shared<AlignedBox>(xmin, xmax, ymin, ymax));
}

// A 40 x 20 building whose display has plain and flipped states.
class SimulatedFlipTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        auto display = std::make_shared<MVAnimatedSprite>(Vector2(0, 0), 8, 10,
                                                          std::make_shared<SpriteAnimationModel>());
        // Each plain state has a partner whose name adds ".flip". Flipping looks for that partner
        // by name, so a state added here needs both entries.
        for (const char* state : {"default", "default.flip", "producing", "producing.flip"}) {
            DictPtr entry = Dictionary::Create();
            entry->Set("name", state);
            entry->Set("material", std::string("Materials/house_") + state);
            display->AddDisplayState(entry);
        }
        // The flipped footprint swaps the sides, 40 x 20 becoming 20 x 40, so a box that failed to
        // change shows up in the expectations. The two offsets also differ, (5, 6, 0) plain and
        // (1, 2, 0) flipped, to show which one is in use.
        auto blueprint = WorldBlueprints::Make(
            EntityType::BUILDING, 1, WorldBlueprints::Machine({idle_}), idle_,
            {{"display", Value::FromObject(std::shared_ptr<IDisplayController>(display))},
             {"footprint", Box(0, 40, 0, 20)},
             {"footprint.flip", Box(0, 20, 0, 40)},
             {"display.position_offset", Value::FromObject(std::make_shared<Vector3>(5, 6, 0))},
             {"display.default.flip.position_offset",
              Value::FromObject(std::make_shared<Vector3>(1, 2, 0))}});
        object_ = std::make_unique<Simulated>(world_, WorldBlueprints::Entity(blueprint, "x"),
                                              Vector2(100, 100));
    }
    void TearDown() override {
        // The object leaves the world while `world_` and the shared game resources still exist;
        // the resources are reset only once it is gone.
        object_->Destroy(world_);
        object_.reset();
        OrvelGameResources::Reset();
        test::EngineFixture::TearDown();
    }
    // The display offset in world units after the object is re-seated.
    Vector3 OffsetAfterReseat() {
        // The offset is read after `FlipWarp`, so callers must set the flip first and then call
        // this helper.
        object_->FlipWarp(world_);
        return object_->DisplayOffsetWorld();
    }

    StateActionPtr idle_ = std::make_shared<test::WaitingState>("idle");
    Simulation world_;
    std::unique_ptr<Simulated> object_;
};

TEST_F(SimulatedFlipTest, FlippingSwapsFootprintStateAndOffsetAndUnflippingRestoresThem) {
    // A state other than the default is showing before the flip, so the test sees both the current
    // state and the default state change.
    object_->DisplayState("producing");
    object_->SetFlip(true);
    EXPECT_TRUE(object_->Flip());
    EXPECT_EQ(object_->GetDisplayState(), "producing.flip");
    EXPECT_EQ(object_->DisplayController()->DefaultDisplayState(), "default.flip");
    // The flipped footprint is placed at (100, 100): x runs from 100 to 100 + 20 and y from 100 to
    // 100 + 40.
    EXPECT_EQ(object_->Box().Describe(), "[100, 120, 100, 140]");
    EXPECT_EQ(object_->SnapBox().Describe(), "[100, 120, 100, 140]");
    // The offset comes from the entry for the default flipped state although "producing.flip" is
    // showing. Both sides go through the same camera conversion, so no projected numbers are
    // written here.
    EXPECT_EQ(OffsetAfterReseat(), Simulated::CameraOffsetToWorldVector(Vector3(1, 2, 0), nullptr));

    // Flipping again keeps one extension.
    object_->SetFlip(true);
    // A second extension would give "producing.flip.flip", which the display does not have.
    EXPECT_EQ(object_->GetDisplayState(), "producing.flip");

    // Callers pass the plain name even while the object is flipped; the extension is added for
    // them.
    object_->DisplayState("default");
    EXPECT_EQ(object_->GetDisplayState(), "default.flip");
    object_->SetFlip(false);
    EXPECT_FALSE(object_->Flip());
    EXPECT_EQ(object_->GetDisplayState(), "default");
    EXPECT_EQ(object_->DisplayController()->DefaultDisplayState(), "default");
    EXPECT_EQ(object_->Box().Describe(), "[100, 140, 100, 120]");
    EXPECT_EQ(OffsetAfterReseat(), Simulated::CameraOffsetToWorldVector(Vector3(5, 6, 0), nullptr));
}

// A 12 x 12-sector terrain (72 x 72 tiles of 20 units).
class SimulatedObstacleTest : public test::TerrainFixture {
  protected:
    void SetUp() override {
        TerrainFixture::SetUp();
        Layout layout;
        layout.width = 12;
        layout.height = 12;
        AddStandardSheets(layout, {TerrainNode{0, 0, 3}});
        terrain_ = MakeTerrain();
        // The world holds a plain pointer, and `terrain_` keeps ownership.
        world_.terrain = terrain_.get();
    }
    // Only the type and position vary between objects; the 40 x 40 footprint covers two by two
    // tiles when aligned to the 20-unit grid.
    std::unique_ptr<Simulated> Make(EntityType type, Vector2 position) {
        auto blueprint = WorldBlueprints::Make(type, 1, WorldBlueprints::Machine({idle_}), idle_,
                                               {{"footprint", Box(0, 40, 0, 40)}});
        return std::make_unique<Simulated>(world_, WorldBlueprints::Entity(blueprint, "x"),
                                           position);
    }
    // The (row, column) of every obstacle tile.
    std::vector<std::pair<int, int>> Obstacles() const {
        std::vector<std::pair<int, int>> tiles;
        // Scanning by row and then column yields a sorted list. The expectations compare whole
        // vectors, so their pairs must be in the same order.
        for (int32_t row = 0; row < terrain_->GridHeight(); ++row)
            for (int32_t col = 0; col < terrain_->GridWidth(); ++col)
                if (terrain_->HasObstacle(row, col)) tiles.emplace_back(row, col);
        return tiles;
    }

    StateActionPtr idle_ = std::make_shared<test::WaitingState>("idle");
    // Declared before `world_`, so it is destroyed after the world that points to it.
    std::unique_ptr<Terrain> terrain_;
    Simulation world_;
};

TEST_F(SimulatedObstacleTest, OnlyAStructureOnTheGridWithAWorldMarksItsTiles) {
    const std::vector<std::pair<int, int>> none;
    // At (40, 60) the box spans x 40 to 80 and y 60 to 100. Dividing by 20 gives columns 2 and 3
    // and rows 3 and 4; the far edges at 80 and 100 do not claim column 4 or row 5.
    const std::vector<std::pair<int, int>> under = {{3, 2}, {3, 3}, {4, 2}, {4, 3}};
    auto debris = Make(EntityType::DEBRIS, Vector2(40, 60));
    debris->SetFootprint(nullptr, true);
    // This also shows that creating the object leaves the terrain unmarked; only the call with a
    // world does that.
    EXPECT_EQ(Obstacles(), none);
    debris->SetFootprint(&world_, true);
    EXPECT_EQ(Obstacles(), under);
    // Passing false takes back the same four tiles that true marked.
    debris->SetFootprint(&world_, false);
    EXPECT_EQ(Obstacles(), none);

    // Parked at negative coordinates, or not a structure: the terrain is left alone.
    auto parked = Make(EntityType::DEBRIS, Vector2(-500, 60));
    parked->SetFootprint(&world_, true);
    // It stands where the debris marked four tiles, so only the entity type can account for the
    // empty result.
    auto resident = Make(EntityType::RESIDENT, Vector2(40, 60));
    resident->SetFootprint(&world_, true);
    EXPECT_EQ(Obstacles(), none);
}

// Scaffolding of one corner piece; no fence pieces, so a fence never initialises.
class SimulatedEnclosureTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        EnclosureManager::PieceDef corner;
        corner.type = EnclosureManager::PieceType::FRONT_CORNER;
        corner.width = 8;
        corner.height = 12;
        enclosures_.scaffoldingDefs[EnclosureManager::NAME_FRONT_CORNER] = corner;
        world_.enclosureManager = &enclosures_;
        auto blueprint =
            WorldBlueprints::Make(EntityType::BUILDING, 1, WorldBlueprints::Machine({idle_}), idle_,
                                  {{"footprint", Box(0, 40, 0, 40)}});
        object_ = std::make_unique<Simulated>(world_, WorldBlueprints::Entity(blueprint, "x"),
                                              Vector2(100, 100));
    }
    void TearDown() override {
        object_.reset();
        OrvelGameResources::Reset();
        test::EngineFixture::TearDown();
    }

    StateActionPtr idle_ = std::make_shared<test::WaitingState>("idle");
    // Must stay above `enclosures_`, whose initialiser takes it as an argument.
    DatabaseManager database_;
    EnclosureManager enclosures_{database_};
    Simulation world_;
    // Declared last, so it would be destroyed before the world and the manager; `TearDown` already
    // releases it earlier.
    std::unique_ptr<Simulated> object_;
};

TEST_F(SimulatedEnclosureTest, EnclosuresFollowTheBoxAndOnesWithoutPiecesAreDropped) {
    object_->AddScaffolding(world_);
    std::shared_ptr<Scaffolding> scaffolding = object_->TheScaffolding();
    ASSERT_NE(scaffolding, nullptr);
    EXPECT_TRUE(scaffolding->IsInitialized());
    ASSERT_NE(scaffolding->Box(), nullptr);
    // The scaffolding sits 5 units inside the object's box on every side: 100 to 140 becomes 105
    // to 135 on both axes.
    EXPECT_EQ(scaffolding->Box()->Describe(), "[105, 135, 105, 135]");
    // Adding again keeps the one there.
    object_->AddScaffolding(world_);
    EXPECT_EQ(object_->TheScaffolding(), scaffolding);
    EXPECT_EQ(enclosures_.allScaffolds.size(), 1u);

    object_->SetPosition(Vector2(200, 300));
    // The pointer taken before the move sees the new box, so the same scaffolding was moved, not
    // replaced. With the inset, x is 200 + 5 to 240 - 5 and y is 300 + 5 to 340 - 5.
    EXPECT_EQ(scaffolding->Box()->Describe(), "[205, 235, 305, 335]");

    object_->AddFence(world_);
    // The fence fails to initialise, so neither the object nor the manager's list keeps it. The
    // removal that follows must cope with having no fence.
    EXPECT_EQ(object_->TheFence(), nullptr);
    EXPECT_TRUE(enclosures_.allFences.empty());
    object_->RemoveFence(world_);

    object_->RemoveScaffolding(world_);
    EXPECT_EQ(object_->TheScaffolding(), nullptr);
    // The local pointer still holds the scaffolding here, so the empty list shows that removal
    // took it out of the manager.
    EXPECT_TRUE(enclosures_.allScaffolds.empty());
    object_->RemoveScaffolding(world_);

    // A world without an enclosure manager makes none.
    world_.enclosureManager = nullptr;
    // The earlier scaffolding is already removed, so a null result here cannot be confused with
    // one left in place.
    object_->AddScaffolding(world_);
    EXPECT_EQ(object_->TheScaffolding(), nullptr);
}

}  // namespace
}  // namespace town
