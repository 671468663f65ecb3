// The demo town's world objects and the land-slot sign drawn from the world atlas: each visual
// is a quad with the world material and the texture coordinates of its own frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Texture.h"
#include "platform/services/FileSystem.h"
#include "presentation/BasicSprite.h"
#include "presentation/IDisplayController.h"
#include "presentation/KXCamera.h"
#include "support/TestTown.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSlot.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

// Expects the visual to be a shown quad of the world material whose texture coordinates span
// the named frame.
void ExpectDrawsFrame(IDisplayController& display, const std::string& frame,
                      const std::string& who) {
    // The assertions in here return from this helper alone, so after a bad object the caller still
    // goes on to the next one. That is why each message carries who.
    platform::Transform* node = display.Transform();
    ASSERT_NE(node, nullptr) << who;
    platform::SceneObject* object = node->sceneObject();
    auto renderer = object->GetComponent<platform::MeshRenderer>();
    auto filter = object->GetComponent<platform::MeshFilter>();
    // All three are needed before anything is read through them: the renderer gives the material,
    // and the filter gives the mesh with the texture coordinates.
    ASSERT_TRUE(renderer && filter && filter->sharedMesh()) << who;
    EXPECT_TRUE(renderer->enabled()) << who;
    EXPECT_TRUE(object->activeInHierarchy()) << who;
    std::shared_ptr<platform::Material> material = renderer->sharedMaterial();
    ASSERT_NE(material, nullptr) << who;
    ASSERT_NE(material->mainTexture(), nullptr) << who;
    // The texture's name is what ties the visual to the world atlas. Matching coordinates alone
    // would not show it, since another atlas may have a frame at the same place.
    EXPECT_EQ(material->mainTexture()->name, "world") << who;

    // The expected rectangle is looked up by frame name rather than written out here, so repacking
    // the atlas does not change this test.
    std::optional<Quen::AtlasAndCoords> found = ZNTextureLibrary::GetAtlasCoords(frame);
    ASSERT_TRUE(found && found->atlas && found->atlasCoords) << who;
    platform::Rect rect;
    found->atlas->GetUVs(*found->atlasCoords, rect);
    const std::vector<platform::Vector2>& uv = filter->sharedMesh()->uv();
    ASSERT_EQ(uv.size(), 4u) << who;
    // Each minimum starts at 1 and each maximum at 0, the opposite ends of the texture range, so
    // the first corner already replaces them. Only the extents are kept, so neither the order of
    // the four corners nor a mirrored quad matters.
    float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
    for (const platform::Vector2& p : uv) {
        uMin = std::min(uMin, p.x);
        uMax = std::max(uMax, p.x);
        vMin = std::min(vMin, p.y);
        vMax = std::max(vMax, p.y);
    }
    EXPECT_FLOAT_EQ(uMin, rect.xMin()) << who;
    EXPECT_FLOAT_EQ(uMax, rect.xMax()) << who;
    EXPECT_FLOAT_EQ(vMin, rect.yMin()) << who;
    EXPECT_FLOAT_EQ(vMax, rect.yMax()) << who;
}

TEST(WorldAtlasSpritesTest, ObjectsAndTheSignDrawTheirOwnFramesOfTheWorldAtlas) {
    TestTown town;
    // The save is written under the name "sprites" before LoadGame is called with that same name.
    // The directory is made first, so that the file has a place to go.
    platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + "sprites");
    platform::FileSystem::WriteFileAtomic(
        *Player::PlayerCacheFile("sprites", "game.json"),
        *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                           "/tests/gamestate/fixtures/game.json"));
    Game& game = town.LoadGame("sprites");
    Simulation& world = *town.World();

    // One object to place: its kind and did, its position, and the frame it should draw. The loop
    // that creates the objects and the one that checks them both follow the order of the rows.
    struct Row {
        EntityType kind;
        int32_t did;
        float x, y;
        const char* frame;
    };
    // clang-format off
    const Row rows[] = {
        {EntityType::BUILDING, 10,  2,  2, "House.png"},
        {EntityType::BUILDING, 40,  8,  2, "FlowerBed.png"},
        {EntityType::DEBRIS,   301, 10, 6, "Rock.png"},
        {EntityType::WORKER,   0,   12, 8, "Builder.png"},
        {EntityType::LANDMARK, 401, 14, 2, "OldWell.png"},
    };
    // clang-format on
    std::vector<std::shared_ptr<Simulated>> objects;
    for (const Row& row : rows) {
        objects.push_back(
            world.CreateSimulated(row.kind, row.did, platform::Vector2(row.x, row.y)));
        objects.back()->SetFootprint(&world, true);
        objects.back()->SetVisible(true);
        // What the kinds' states show first; the building's own states do it themselves.
        objects.back()->DisplayState("default");
    }
    // The signs belong to the terrain's slots and not to the objects above, so they are updated by
    // a call of their own.
    game.terrain->UpdateRealtySigns(game.entities->GetDisplayControllerManager(),
                                    &KXCamera::BillboardDefinition, game);
    // The frames run only after every object and sign is set up, so the checks see what the town
    // shows once it is running.
    for (int i = 0; i < 3; ++i) town.Frame();

    for (size_t i = 0; i < objects.size(); ++i) {
        ASSERT_NE(objects[i]->DisplayController(), nullptr) << rows[i].frame;
        ExpectDrawsFrame(*objects[i]->DisplayController(), rows[i].frame, rows[i].frame);
    }
    int signs = 0;
    for (const auto& [id, slot] : game.terrain->ExpansionSlots()) {
        // A slot may be null or have no sign, and both are passed over. The count below keeps the
        // test from passing when every slot was skipped.
        if (!slot || !slot->sign) continue;
        ExpectDrawsFrame(*slot->sign, TerrainSlot::SIGN_TEXTURE, "sign " + std::to_string(id));
        ++signs;
    }
    EXPECT_GT(signs, 0);
}

}  // namespace
}  // namespace town::test
