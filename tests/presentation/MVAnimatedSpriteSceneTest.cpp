// The animated sprite's scene object (quad, remapped or plain model mesh and the mesh tapped),
// its mesh changes, states missing together with the default, and masked sheets drawing from a
// shared atlas without disturbing the other users of their frame.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshCollider.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Rect.h"
#include "platform/engine/SceneObject.h"
#include "presentation/BasicSprite.h"
#include "presentation/MVAnimatedSprite.h"
#include "presentation/MVQuad.h"
#include "presentation/SpriteAnimationModel.h"
#include "presentation/ULSpriteAnimController.h"
#include "support/ResourceFixture.h"
#include "support/WorldAtlasFixture.h"

namespace town::test {
namespace {

using platform::Mesh;
using platform::Vector2;

// A JSON literal as the dictionary that AddDisplayState and AddAnimationDataWithBlueprint take.
DictPtr Data(const std::string& json) { return Json::Parse(json).AsDictionary(); }

// The tests clone one prototype whose only display state is "default". The meshes differ in vertex
// count (remapped house 6, plain house 3, plain shed 3, sprite quad 4), so a count of 4 can only
// mean the quad.
class MVAnimatedSpriteSceneTest : public ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // After the caches were emptied.
        atlas_.emplace();
        // A process-wide setting; ResetState in TearDown undoes it.
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
        // A remapped model with more coordinates than a quad, its plain mesh, and a mesh with no
        // remapped form.
        WriteResource("RemappedMesh/house_asset.mesh",
                      R"({"vertices": [[0,0,0],[1,0,0],[0,1,0],[1,1,0],[2,0,0],[2,1,0]],
                          "uv": [[0,0.2],[1,0.2],[0,0.9],[1,0.9],[0,0.5],[1,0.5]],
                          "triangles": [0,1,2, 2,1,3, 1,4,3, 3,4,5]})");
        // Found under the same model name as the remapped house, but in another folder. It is what
        // a sprite with separate taps puts in its collider while it draws the remapped mesh.
        WriteResource("Meshes/house.mesh", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]],
                                               "triangles": [0,1,2]})");
        // There is no RemappedMesh entry for the shed, so asking for it takes the plain path.
        // Nothing is written for "barn", which gives the cases a mesh that cannot be found at all.
        WriteResource("Meshes/shed.mesh", R"({"vertices": [[0,0,0],[2,0,0],[0,2,0]],
                                              "triangles": [0,1,2]})");
        WriteResource("Materials/lod/world_test.mat", R"({"shader": "Unlit/Transparent"})");
        WriteResource("Materials/walk.mat", R"({"shader": "Unlit/Transparent"})");
        prototype_.AddDisplayState(Data(R"({"name": "default", "material": "Materials/walk"})"));
    }
    void TearDown() override {
        OrvelGameResources::Reset();
        CommonUtils::ResetState();
        ResourceFixture::TearDown();
        // Last, mirroring SetUp: the atlas was made after the base fixture was ready and goes
        // after the base fixture is torn down.
        atlas_.reset();
    }
    static std::shared_ptr<Mesh> Drawn(const MVAnimatedSprite& sprite) {
        return sprite.sceneObject->GetComponent<platform::MeshFilter>()->sharedMesh();
    }
    // Null when the sprite has no collider. Resource("") is null as well, so the cases can compare
    // the two without a branch of their own.
    static std::shared_ptr<Mesh> Tapped(const MVAnimatedSprite& sprite) {
        auto collider = sprite.sceneObject->GetComponent<platform::MeshCollider>();
        return collider ? collider->sharedMesh : nullptr;
    }
    // The tests compare meshes by pointer, so they rely on a second load of one path giving the
    // object that the sprite already holds.
    static std::shared_ptr<Mesh> Resource(const std::string& path) {
        return path.empty() ? nullptr : platform::Resources::Load<Mesh>(path);
    }
    // No name at all means a plain Clone, which is not the same as an empty name. CloneWithHitMesh
    // returns a base pointer; the unchecked cast is right because the prototype is an
    // MVAnimatedSprite.
    std::shared_ptr<MVAnimatedSprite> CloneWith(const std::optional<std::string>& hitMesh,
                                                bool separateTap) {
        if (!hitMesh) return prototype_.Clone(nullptr);
        return std::static_pointer_cast<MVAnimatedSprite>(
            prototype_.CloneWithHitMesh(nullptr, *hitMesh, separateTap));
    }

    // An optional, because fixture members are constructed before SetUp runs and the atlas must
    // not exist until the base SetUp has emptied the caches.
    std::optional<WorldAtlasFixture> atlas_;
    MVAnimatedSprite prototype_{Vector2(0.0f, -5.0f), 10.0f, 10.0f,
                                std::make_shared<SpriteAnimationModel>()};
};

// The mesh drawn and the mesh tapped are chosen separately. A remapped model is drawn and, unless
// taps are apart, tapped too; a plain model is only tapped while the sprite goes on drawing its
// quad; a name without any mesh leaves the quad and no collider.
TEST_F(MVAnimatedSpriteSceneTest, TheHitMeshPicksTheDrawnMeshAndTheMeshTapped) {
    const struct {
        const char* name;
        std::optional<std::string> hitMesh;
        bool separateTap;
        const char* drawn;   // "" for the sprite's own quad
        const char* tapped;  // "" for no collider
        // A remapped model rewrites the name: "Art/house.fbx" loses its folder and gains a suffix,
        // giving "house_asset.fbx". A plain or missing mesh keeps the name as it was given.
        std::optional<std::string> hitMeshAfter;
    } cases[] = {
        {"no hit mesh", std::nullopt, false, "", "", std::nullopt},
        {"remapped", "Art/house.fbx", false, "RemappedMesh/house_asset", "RemappedMesh/house_asset",
         "house_asset.fbx"},
        {"remapped, taps apart", "Art/house.fbx", true, "RemappedMesh/house_asset", "Meshes/house",
         "house_asset.fbx"},
        {"plain", "shed.fbx", false, "", "Meshes/shed", "shed.fbx"},
        {"plain, taps apart", "shed.fbx", true, "", "Meshes/shed", "shed.fbx"},
        {"no mesh at all", "barn.fbx", false, "", "", "barn.fbx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<MVAnimatedSprite> sprite = CloneWith(c.hitMesh, c.separateTap);
        ASSERT_TRUE(sprite->sceneObject);
        EXPECT_EQ(sprite->sceneObject->name(), "MVAnimatedSprite");
        EXPECT_EQ(sprite->HitMeshName, c.hitMeshAfter);
        EXPECT_EQ(Tapped(*sprite), Resource(c.tapped));
        if (*c.drawn) {
            EXPECT_EQ(Drawn(*sprite), Resource(c.drawn));
        } else {
            // A pointer comparison is not possible here, as each sprite has a quad of its own; the
            // four vertices identify it.
            EXPECT_EQ(Drawn(*sprite)->vertexCount(), 4);
        }
        // A clone starts with its renderer off. The sprite at the end of this test shows that
        // PublicInitialize turns it on.
        EXPECT_FALSE(sprite->sceneObject->GetComponent<platform::MeshRenderer>()->enabled());
        // The drawn model's own coordinates give the mask's vertical range.
        if (*c.drawn) {
            // The house's vertical coordinates are 0.2, 0.9 and 0.5, so the smallest and largest
            // give 0.2 and 0.9.
            EXPECT_FLOAT_EQ(sprite->ymin, 0.2f);
            EXPECT_FLOAT_EQ(sprite->ymax, 0.9f);
        }
        // Playing a state never rewrites a model's coordinates.
        sprite->DisplayState(std::string("default"));
        if (*c.drawn) {
            // The first coordinate is still the one written in the mesh file. The mesh is a shared
            // resource, so rewriting it for one sprite would change it for the others that draw
            // it.
            EXPECT_EQ(Drawn(*sprite)->uv()[0], Vector2(0.0f, 0.2f));
        }
    }
    auto shown = prototype_.Clone(nullptr);
    shown->PublicInitialize();
    EXPECT_TRUE(shown->sceneObject->GetComponent<platform::MeshRenderer>()->enabled());
}

// ChangeMesh acts on the drawn mesh alone. A collider made when the sprite was cloned keeps its
// old mesh, and a sprite cloned without one does not gain one.
TEST_F(MVAnimatedSpriteSceneTest, ChangingTheMeshSwapsTheDrawnMeshAndLeavesTheCollider) {
    const struct {
        const char* name;
        std::optional<std::string> hitMesh;
        bool separateTap;
        std::optional<std::string> newMesh;
        const char* drawn;  // "" for the quad the sprite had
        const char* tapped;
        // The name is stored even when no mesh is found, as "barn.fbx" shows. A plain mesh keeps
        // its folder ("Art/shed.fbx"), while a remapped one ends as "house_asset.fbx".
        std::optional<std::string> hitMeshAfter;
    } cases[] = {
        {"to a remapped mesh", std::nullopt, false, "house.fbx", "RemappedMesh/house_asset", "",
         "house_asset.fbx"},
        {"to a plain mesh", std::nullopt, false, "Art/shed.fbx", "Meshes/shed", "", "Art/shed.fbx"},
        {"from a plain collider", "shed.fbx", false, "house.fbx", "RemappedMesh/house_asset",
         "Meshes/shed", "house_asset.fbx"},
        {"from a plain collider, taps apart", "shed.fbx", true, "house.fbx",
         "RemappedMesh/house_asset", "Meshes/shed", "house_asset.fbx"},
        {"an empty name is only stored", "shed.fbx", true, "", "", "Meshes/shed", ""},
        {"a missing mesh keeps the quad", std::nullopt, false, "barn.fbx", "", "", "barn.fbx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<MVAnimatedSprite> sprite = CloneWith(c.hitMesh, c.separateTap);
        // Taken before the change, because afterwards the sprite may no longer refer to it. Each
        // case starts from a sprite that draws its quad, with or without a collider.
        const std::shared_ptr<Mesh> quad = Drawn(*sprite);
        sprite->ChangeMesh(std::string("default"), c.newMesh);
        EXPECT_EQ(sprite->HitMeshName, c.hitMeshAfter);
        // Where no new mesh is drawn, the very same quad must remain; an equal copy would fail
        // this pointer check.
        EXPECT_EQ(Drawn(*sprite), *c.drawn ? Resource(c.drawn) : quad);
        EXPECT_EQ(Tapped(*sprite), Resource(c.tapped));
    }
}

TEST_F(MVAnimatedSpriteSceneTest, AStateMissingWithItsDefaultHidesTheSpriteAndIsLoggedOnce) {
    std::shared_ptr<MVAnimatedSprite> sprite = prototype_.Clone(nullptr);
    // The prototype's table holds only "default", so "idle" is missing too and there is nothing to
    // fall back on.
    sprite->SetDefaultDisplayState("idle");
    // A new clone is already hidden. Without this call the check on the renderer would pass even
    // if the missing state did nothing.
    sprite->SetVisible(true);
    logs().ClearLines();
    sprite->DisplayState(std::string("walk"));
    // A second, different missing name adds no error: the one line expected below names "walk",
    // the first that failed.
    sprite->DisplayState(std::string("run"));
    EXPECT_FALSE(sprite->validCurrentDisplayState);
    EXPECT_FALSE(sprite->sceneObject->GetComponent<platform::MeshRenderer>()->enabled());
    EXPECT_EQ(logs().Texts(platform::LogLevel::Error),
              std::vector<std::string>{"Neither state \"walk\" nor the default state \"idle\" of a "
                                       "sprite exists; the sprite is hidden"});
    // A clone of the same visual shares the table and is not logged again.
    std::shared_ptr<MVAnimatedSprite> other = prototype_.Clone(nullptr);
    other->SetDefaultDisplayState("idle");
    other->DisplayState(std::string("walk"));
    EXPECT_FALSE(other->validCurrentDisplayState);
    // The log was not cleared after the first sprite, so a size of 1 means that the second sprite
    // added nothing.
    EXPECT_EQ(logs().Texts(platform::LogLevel::Error).size(), 1u);
}

// The masked sheet maps its cells against the whole atlas in a frame of its own; the frame entry
// other sprites and GUI images draw stays as the atlas gives it.
TEST_F(MVAnimatedSpriteSceneTest, AMaskedSheetLeavesTheSharedFrameToItsOtherUsers) {
    // Both entries cut the same sheet into two cells of half its width. Only the first has a mask
    // and colours, so a difference in the results comes from the masking.
    auto model = std::make_shared<SpriteAnimationModel>();
    for (const char* entry : {
             R"({"name": "masked", "texture": "anim_sheet.png", "width": 0.5, "count": 2,
                 "red_value": 10, "green_value": 20, "blue_value": 30, "mask_name": "m.png"})",
             R"({"name": "plain", "texture": "anim_sheet.png", "width": 0.5, "count": 2})",
         })
        model->AddAnimationDataWithBlueprint(Data(entry));
    // Both quads are set up with the same size and offset, so they start alike and differ only by
    // what is played on them.
    auto quadFor = [](const char* name) {
        platform::SceneObjectPtr object = platform::SceneObject::Create(name);
        MVQuad::SetupQuad(*object, nullptr, 10.0f, 10.0f, Vector2(0.0f, -5.0f), std::nullopt);
        return object->GetComponent<platform::MeshFilter>();
    };
    auto maskedQuad = quadFor("masked");
    auto plainQuad = quadFor("plain");
    ULSpriteAnimController masked({0, 1, 2, 3}, model, maskedQuad);
    ULSpriteAnimController plain({0, 1, 2, 3}, model, plainQuad);
    // Made before the masked animation plays but initialized after it, so its coordinates are
    // worked out once the masked sheet has had its chance to alter the frame.
    BasicSprite image(std::nullopt, std::string("anim_sheet.png"), Vector2(0.0f, 0.0f), 4, 2);

    // The masked sheet has to play first. Played last, a change it made to the shared frame would
    // come too late for the plain sprite and the image to show it.
    masked.PlayAnimation("masked");
    ASSERT_EQ(maskedQuad->sharedMesh()->uv().size(), 4u);
    // In its own frame the whole texture runs from 0 to 1, so the first of two cells spans 0 to
    // 0.5 across and the full height: corner 0 is (0, 1) and corner 3 is (0.5, 0).
    EXPECT_EQ(maskedQuad->sharedMesh()->uv()[0], Vector2(0.0f, 1.0f));
    EXPECT_EQ(maskedQuad->sharedMesh()->uv()[3], Vector2(0.5f, 0.0f));
    auto maskedMaterial =
        maskedQuad->sceneObject()->GetComponent<platform::MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(maskedMaterial);
    EXPECT_EQ(maskedMaterial->shaderName(), "Custom/TwoImageColorOverlay");

    // Frame (0, 132, 512, 256) of a 1024 x 512 atlas: the left half of the sheet.
    plain.PlayAnimation("plain");
    // The frame counts down from the top of the atlas and the coordinates up from the bottom. The
    // top edge is 512 - 132 = 380 and the bottom edge 512 - (132 + 256) = 124, each over 512. One
    // cell is 256 wide, and 256 / 1024 gives 0.25.
    EXPECT_EQ(plainQuad->sharedMesh()->uv()[0], Vector2(0.0f, 380.0f / 512.0f));
    EXPECT_EQ(plainQuad->sharedMesh()->uv()[3], Vector2(0.25f, 124.0f / 512.0f));
    image.Initialize();
    const std::vector<Vector2>& imageUv =
        image.sceneObject->GetComponent<platform::MeshFilter>()->sharedMesh()->uv();
    // The image draws the entire sheet, so its right edge is 512 / 1024 = 0.5, while the vertical
    // range equals the plain sprite's. Its corners come in another order, starting at the lower
    // right.
    EXPECT_EQ(imageUv, (std::vector<Vector2>{{0.5f, 124.0f / 512.0f},
                                             {0.5f, 380.0f / 512.0f},
                                             {0.0f, 124.0f / 512.0f},
                                             {0.0f, 380.0f / 512.0f}}));
    // Reads the library's entry itself, so a changed frame is caught even if both users had kept
    // coordinates from before.
    EXPECT_EQ(ZNTextureLibrary::GetAtlasCoords("anim_sheet.png")->atlasCoords->frame,
              platform::Rect(0.0f, 132.0f, 512.0f, 256.0f));
}

}  // namespace
}  // namespace town::test
