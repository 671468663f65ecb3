// The quad sprite's scene object: its mesh, visibility, scaling, facing and destruction.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/OrvelGameResources.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "presentation/BasicSprite.h"
#include "presentation/KXCamera.h"
#include "presentation/MVQuad.h"
#include "support/EngineFixture.h"

namespace town {
namespace {

using platform::Vector2;
using platform::Vector3;

// Checks BasicSprite and the static MVQuad mesh builder it draws with, from raw vertices up to the
// life of the scene object. Each sprite is built without material or texture, so only geometry and
// object state matter. A sprite has no scene object until Initialize or PublicInitialize runs; the
// tests read mesh, transform and renderer through that object, so they initialize first.
class BasicSpriteTest : public test::EngineFixture {
  protected:
    void TearDown() override {
        // The list of game objects is shared by all sprites, and a later check expects exactly one
        // entry, so it is reset after each test.
        OrvelGameResources::Reset();
        test::EngineFixture::TearDown();
    }
    static const platform::Mesh& MeshOf(const BasicSprite& sprite) {
        // Follows the scene object without a null check, so the sprite must be initialized first.
        return *sprite.sceneObject->GetComponent<platform::MeshFilter>()->sharedMesh();
    }
};

TEST_F(BasicSpriteTest, QuadSpansTheNegatedCentreWithMirroredTextureCoordinates) {
    platform::Mesh mesh;
    MVQuad::SetupQuadMesh(mesh, 8, 12, Vector2(1, -6), false,
                          platform::Rect(0.25f, 0.5f, 0.25f, 0.5f));
    // The centre is subtracted: x runs from -1 - 4 = -5 to -1 + 4 = 3, and y from 6 - 6 = 0 to 6 +
    // 6 = 12.
    EXPECT_EQ(mesh.vertices(),
              (std::vector<Vector3>{{-5, 0, 0}, {-5, 12, 0}, {3, 0, 0}, {3, 12, 0}}));
    // The left vertices take the rectangle's right edge, 0.25 + 0.25 = 0.5, and the right vertices
    // its left edge, 0.25.
    EXPECT_EQ(mesh.uv(),
              (std::vector<Vector2>{{0.5f, 0.5f}, {0.5f, 1}, {0.25f, 0.5f}, {0.25f, 1}}));
    EXPECT_EQ(mesh.triangles(), (std::vector<int32_t>{2, 1, 0, 1, 2, 3}));
    // Without a rectangle the whole texture; vertices alone keep the rest.
    MVQuad::SetupQuadMesh(mesh, 2, 2, Vector2(0, 0), false, std::nullopt);
    EXPECT_EQ(mesh.uv(), (std::vector<Vector2>{{1, 0}, {1, 1}, {0, 0}, {0, 1}}));
    // With the flag true the rectangle is ignored: the first uv stays (1, 0) from the call before,
    // where this rectangle would have given (0.5, 0).
    MVQuad::SetupQuadMesh(mesh, 4, 4, Vector2(0, 0), true, platform::Rect(0, 0, 0.5f, 0.5f));
    EXPECT_EQ(mesh.vertices().front(), Vector3(-2, -2, 0));
    EXPECT_EQ(mesh.uv().front(), Vector2(1, 0));
}

TEST_F(BasicSpriteTest, InitializeStartsHiddenAndVisibleTogglesObjectAndRenderer) {
    BasicSprite sprite(std::nullopt, std::nullopt, Vector2(0, -6), 8, 12);
    EXPECT_FALSE(sprite.Visible());  // no scene object yet
    sprite.SetPosition({1, 2, 3});   // does nothing without one
    sprite.Initialize();
    ASSERT_TRUE(sprite.sceneObject);
    EXPECT_EQ(sprite.sceneObject->name(), "BasicSprite");
    EXPECT_EQ(OrvelGameResources::GameObjects().size(), 1u);
    auto renderer = sprite.sceneObject->GetComponent<platform::MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->castShadows);
    EXPECT_FALSE(renderer->receiveShadows);
    EXPECT_FALSE(sprite.Visible());
    sprite.SetVisible(true);
    EXPECT_TRUE(sprite.Visible());
    EXPECT_TRUE(sprite.sceneObject->activeSelf());
    sprite.SetVisible(false);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(sprite.sceneObject->activeSelf());

    // PublicInitialize differs from Initialize in that the sprite is visible straight away.
    BasicSprite shown(std::nullopt, std::nullopt, Vector2(0, 0), 1, 1);
    shown.PublicInitialize();
    EXPECT_TRUE(shown.Visible());
}

TEST_F(BasicSpriteTest, BillboardScalingRebuildsTheVerticesOnly) {
    BasicSprite sprite(std::nullopt, std::nullopt, Vector2(0, -6), 8, 12);
    sprite.Initialize();
    sprite.SetBillboardScaling({1.5f, 2, 1});
    const platform::Mesh& mesh = MeshOf(sprite);
    // The size is scaled but the centre is not: 8 * 1.5 = 12 gives x from -6 to 6, and 12 * 2 = 24
    // about y = 6 gives -6 to 18.
    EXPECT_EQ(mesh.vertices(),
              (std::vector<Vector3>{{-6, -6, 0}, {-6, 18, 0}, {6, -6, 0}, {6, 18, 0}}));
    EXPECT_EQ(mesh.triangles().size(), 6u);
    EXPECT_EQ(sprite.BillboardScaling(), Vector3(1.5f, 2, 1));
    EXPECT_EQ(sprite.Width(), 8.0f);
}

TEST_F(BasicSpriteTest, FacingAndMovingInTheSpritesOwnAxes) {
    BasicSprite sprite(std::nullopt, std::nullopt, Vector2(0, 0), 1, 1);
    sprite.Initialize();
    sprite.SetPosition({10, 20, 0});
    sprite.Billboard(&KXCamera::BillboardDefinition);
    const Vector3 towardCamera = -KXCamera::CameraDirectionDefinition().normalized();
    const platform::Transform& node = sprite.sceneObject->transform();
    EXPECT_EQ(node.forward(), towardCamera);
    // The step is taken along the turned node's axes, so 10 in y follows its up vector and not the
    // world's y.
    sprite.Translate({0, 10, 0});
    EXPECT_EQ(sprite.Position(), Vector3(10, 20, 0) + node.up() * 10.0f);
    sprite.Face({0, -1, 0}, Vector3(0, 0, 1));
    EXPECT_EQ(node.forward(), Vector3(0, -1, 0));
    EXPECT_EQ(node.up(), Vector3(0, 0, 1));
}

TEST_F(BasicSpriteTest, DestroyForgetsTheSceneObject) {
    BasicSprite sprite(std::nullopt, std::nullopt, Vector2(0, 0), 1, 1);
    EXPECT_TRUE(sprite.IsDestroyed());
    sprite.Initialize();
    // Keeps a handle of its own, because the destroyed object is still asked for its state below.
    auto object = sprite.sceneObject;
    EXPECT_FALSE(sprite.IsDestroyed());
    sprite.Destroy();
    sprite.Destroy();  // a second time does nothing
    EXPECT_TRUE(sprite.IsDestroyed());
    EXPECT_TRUE(object->IsDestroyPending());
    EXPECT_TRUE(OrvelGameResources::GameObjects().empty());
}

}  // namespace
}  // namespace town
