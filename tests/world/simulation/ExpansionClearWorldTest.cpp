// A land grant that clears a slot whose debris and landmark stand in the world as live objects.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "platform/services/EventAnalyticsService.h"
#include "support/AnalyticsRecord.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Scene.h"
#include "world/grid/TerrainSlot.h"
#include "world/grid/TerrainSlotObject.h"
#include "world/simulation/SimulationFixture.h"

namespace town {
namespace {

using platform::Vector2;
using Tiles = std::vector<std::pair<int, int>>;

// Slot 2 covers the unbought sector (1, 1); its debris "d-1" and landmark "l-1" stand there,
// and the building "keep" stands on bought land outside it. All three are in the registry.
class ExpansionClearWorldTest : public test::SimulationFixture {
  protected:
    void SetUp() override {
        SimulationFixture::SetUp();
        platform::EventAnalyticsService::Reset();
        game_.gameState = Json::Parse(R"({"farm": {"resources": [], "expansions": []},)"
                                      R"( "playtime": {"time_at": 0, "last": 0}})")
                              .AsDictionary();
        // The world is owned by the fixture; the game only borrows it.
        game_.simulation = std::shared_ptr<Simulation>(world_.get(), [](Simulation*) {});
        world_->RecordAction = [this](const auto& action) { records_.push_back(action); };

        auto data = Dictionary::Create();
        data->Add("did", Value(2));
        for (const char* key : {"tier", "row", "col"}) data->Add(key, Value(1));
        auto sectors = List::Create();
        auto sector = Dictionary::Create();
        sector->Add("row", Value(1));
        sector->Add("col", Value(1));
        sectors->Add(Value(sector));
        data->Add("sectors", Value(sectors));
        auto slot = std::make_shared<TerrainSlot>(data);
        slot->debris.push_back({GridPosition(7, 7), 301, Identity("d-1")});
        slot->landmarks.push_back({GridPosition(9, 9), 401, Identity("l-1")});
        terrain_->ExpansionSlots().insert_or_assign(2, slot);

        Place(EntityType::DEBRIS, "debris_301", "d-1", Vector2(140, 140));
        Place(EntityType::LANDMARK, "landmark_401", "l-1", Vector2(180, 180));
        Place(EntityType::BUILDING, "building_7", "keep", Vector2(20, 20));
        for (const char* id : {"d-1", "l-1", "keep"})
            world_->FindSimulated(Identity(id))->SetFootprint(world_.get(), true);
        Frame(0.1);  // files the objects in the scene
        log_.ClearLines();
    }
    void TearDown() override {
        game_.simulation.reset();
        platform::EventAnalyticsService::Reset();
        SimulationFixture::TearDown();
    }

    // A 40 x 40 structure of the kind, known to the registry and registered in the world. The
    // registry reads the blueprint's name when it destroys an entity.
    void Place(EntityType type, const std::string& blueprint, const std::string& id,
               Vector2 position) {
        EntityPtr entity = test::WorldBlueprints::Entity(
            Print(type, {{"footprint", BoxValue(40, 40)}, {"blueprint", Value(blueprint)}}), id);
        entities_->entities[entity->Id()] = entity;
        world_->SetSimulated(std::make_shared<Simulated>(*world_, entity, position));
    }
    // The (row, column) of every obstacle tile.
    Tiles Obstacles() const {
        Tiles tiles;
        for (int32_t row = 0; row < terrain_->GridHeight(); ++row)
            for (int32_t col = 0; col < terrain_->GridWidth(); ++col)
                if (terrain_->HasObstacle(row, col)) tiles.emplace_back(row, col);
        return tiles;
    }
    // The identities of the scene's placement blockers anywhere on the terrain.
    std::set<std::string> Blockers() const {
        std::vector<Simulated*> found;
        world_->Scene()->FindPlacementBlockers(AlignedBox(0, 240, 0, 240), found);
        std::set<std::string> ids;
        for (Simulated* object : found) ids.insert(object->Id().Describe());
        return ids;
    }
    std::set<std::string> Registered() const {
        std::set<std::string> ids;
        for (const auto& [id, entity] : entities_->GetEntities()) ids.insert(id.Describe());
        return ids;
    }

    std::vector<std::shared_ptr<PersistedActionBuffer::PersistedAction>> records_;
};

TEST_F(ExpansionClearWorldTest, TheClearTakesTheSlotsObjectsOutOfTheWorldAndTheirGroundOnce) {
    const Tiles keep = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    Tiles before = keep;
    for (const auto& tile :
         Tiles{{7, 7}, {7, 8}, {8, 7}, {8, 8}, {9, 9}, {9, 10}, {10, 9}, {10, 10}})
        before.push_back(tile);
    ASSERT_EQ(Obstacles(), before);
    ASSERT_EQ(Blockers(), (std::set<std::string>{"d-1", "l-1", "keep"}));

    terrain_->AddAndClearExpansionSlot(game_, 2);
    EXPECT_EQ(terrain_->purchasedSlots, (std::set<int32_t>{1, 2}));
    EXPECT_EQ(records_.size(), 1u);
    for (const char* id : {"d-1", "l-1"})
        EXPECT_EQ(world_->FindSimulated(Identity(id)), nullptr) << id;
    ASSERT_NE(world_->FindSimulated(Identity("keep")), nullptr);
    EXPECT_EQ(world_->GetSimulateds().size(), 1u);
    EXPECT_EQ(Blockers(), std::set<std::string>{"keep"});
    EXPECT_EQ(Obstacles(), keep);
    EXPECT_EQ(Registered(), std::set<std::string>{"keep"});

    // A second clear of the bought, empty slot finds nothing more to do.
    EXPECT_NO_THROW(terrain_->AddAndClearExpansionSlot(game_, 2));
    Frame(0.1);
    EXPECT_EQ(records_.size(), 1u);
    EXPECT_EQ(test::AnalyticsRecord::Events().size(), 1u);
    EXPECT_EQ(world_->GetSimulateds().size(), 1u);
    EXPECT_EQ(Blockers(), std::set<std::string>{"keep"});
    EXPECT_EQ(Obstacles(), keep);
    EXPECT_EQ(Registered(), std::set<std::string>{"keep"});
}

}  // namespace
}  // namespace town
