/*
 * Checks how a plain sprite turns its size, scale, pivot, colour and material into a quad, and
 * when it does so. Sprites are made under the main view with their mesh events counted in
 * updates_; a test runs a frame to get the first mesh, then zeroes the counter so that later
 * changes stand out. Pivot and alpha changes are queued on the view and applied at the end of the
 * frame, while moving the sprite or assembling its mesh acts at once. Mesh versions show whether
 * and how often a rebuild took place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "support/LogCapture.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

// A sprite under the main view, its events counted.
class ZNSpriteTest : public MainViewFixture {
  protected:
    template <class T = ZNSprite>
    std::shared_ptr<T> Make(const std::function<void(T&)>& setUp = nullptr) {
        auto sprite = MakeUnderView<T>("sprite", setUp);
        // The listener is added once the sprite exists, so events fired while it was being made
        // are not counted. It captures the fixture, which holds the counter, and is keyed by it.
        sprite->MeshUpdateEvent.AddListener(
            EventDispatcher<>::ListenerType::Keyed(this, [this] { ++updates_; }));
        return sprite;
    }

    int updates_ = 0;
};

TEST_F(ZNSpriteTest, AFrameOfATextureGivesItsCornerUVs) {
    std::vector<Vector2> uvs(4);
    // The array must already have four entries, as they are filled in place. Corner 0 is the top
    // left and corner 3 the bottom right: 64 / 256 = 0.25 across and 1 - 0.25 = 0.75 down.
    ZNSprite::BuildUVs(platform::Rect(0, 0, 64, 64), Vector2(256, 256), uvs);
    EXPECT_EQ(uvs[0], Vector2(0.0f, 1.0f));
    EXPECT_EQ(uvs[3], Vector2(0.25f, 0.75f));
}

TEST_F(ZNSpriteTest, PivotsPlaceTheQuadAroundThePosition) {
    struct Case {
        SpritePivot pivot;
        Vector2 size;
        Vector2 scale;
        Vector3 lo;
        Vector3 hi;
    };
    // A unit is 100 pixels. A centred 64 pixel quad reaches 0.32 either way; 100 pixels at scale 2
    // are 2 units, all to the right of a lower left pivot.
    const Case cases[] = {
        {SpritePivot::MiddleCenter, {64, 64}, {1, 1}, {-0.32f, -0.32f, 0}, {0.32f, 0.32f, 0}},
        {SpritePivot::LowerLeft, {100, 50}, {2, 1}, {0, 0, 0}, {2, 0.5f, 0}},
        {SpritePivot::UpperRight, {100, 50}, {1, 1}, {-1, -0.5f, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto sprite = Make<ZNSprite>([&](ZNSprite& s) {
            s.size = c.size;
            s.scale = c.scale;
            s.SetPivot(c.pivot);
        });
        RunFrames(1);
        ASSERT_NE(sprite->CurrentMesh(), nullptr);
        const platform::Bounds& b = sprite->CurrentMesh()->bounds();
        EXPECT_EQ(b.min(), c.lo) << static_cast<int>(c.pivot);
        EXPECT_EQ(b.max(), c.hi) << static_cast<int>(c.pivot);
    }
}

TEST_F(ZNSpriteTest, PixelSnapRoundsHalvesToEven) {
    auto sprite = Make();
    sprite->size = Vector2(10.5f, 11.5f);
    sprite->transform()->SetPosition(Vector3(0.125f, 0.135f, 0));
    // Halves go to the even neighbour, so 10.5 drops to 10 while 11.5 rises to 12. The position is
    // snapped in pixels too: 12.5 becomes 12, or 0.12 units, and 13.5 becomes 14, or 0.14.
    EXPECT_EQ(sprite->PixelSnap(), Vector2(10, 12));
    EXPECT_NEAR(sprite->transform()->position().x, 0.12f, 1e-6);
    EXPECT_NEAR(sprite->transform()->position().y, 0.14f, 1e-6);
}

TEST_F(ZNSpriteTest, ChangesWaitForTheEndOfTheFrameAndRunOnce) {
    auto sprite = Make();
    RunFrames(1);
    updates_ = 0;
    uint64_t before = sprite->CurrentMesh()->version();
    sprite->SetPivot(SpritePivot::LowerLeft);
    sprite->SetPivot(SpritePivot::UpperLeft);
    sprite->SetPivot(SpritePivot::LowerRight);
    EXPECT_EQ(updates_, 0);
    RunFrames(1);
    EXPECT_EQ(updates_, 1);
    // One rebuild may raise the version by more than 1, so its cost is measured here. A direct
    // assembly adding the same amount again shows that three pivot changes shared a single
    // rebuild.
    uint64_t oneRebuild = sprite->CurrentMesh()->version() - before;
    sprite->AssembleMesh();
    EXPECT_EQ(sprite->CurrentMesh()->version() - before, 2 * oneRebuild);
    // The last pivot wins: at the lower right, the whole 64 pixel width lies to the left of the
    // origin.
    EXPECT_NEAR(sprite->CurrentMesh()->bounds().min().x, -0.64f, 1e-6);

    size_t queued = view_->refreshEvent.Count();
    sprite->SetAlpha(sprite->color.a);
    EXPECT_EQ(view_->refreshEvent.Count(), queued);
    sprite->SetAlpha(0.25f);
    EXPECT_EQ(view_->refreshEvent.Count(), queued + 1);
    RunFrames(1);
    EXPECT_EQ(sprite->CurrentMesh()->colors()[2].a, 0.25f);
}

TEST_F(ZNSpriteTest, MovingToTheSamePlaceFiresNothing) {
    auto sprite = Make();
    RunFrames(1);
    updates_ = 0;
    // A move of a millionth of a unit counts as no move, so rounding noise does not fire the
    // event.
    sprite->SetWorldPosition(sprite->WorldPosition() + Vector3(1e-6f, 0, 0));
    EXPECT_EQ(updates_, 0);
    sprite->SetWorldPosition(Vector3(1, 2, 0));
    EXPECT_EQ(updates_, 1);
}

TEST_F(ZNSpriteTest, ResetSizeWithoutAMaterialKeepsTheSize) {
    auto sprite = Make();
    sprite->size = Vector2(30, 40);
    // Without a texture to measure, the result is zero, but that zero is not written to the
    // sprite.
    EXPECT_EQ(sprite->ResetSize(), Vector2(0, 0));
    EXPECT_EQ(sprite->size, Vector2(30, 40));

    auto material = std::make_shared<platform::Material>(nullptr);
    material->SetMainTexture(std::make_shared<platform::Texture2D>(128, 32));
    sprite->SetMaterial(material);
    EXPECT_EQ(sprite->ResetSize(), Vector2(128, 32));
}

TEST_F(ZNSpriteTest, AShortArrayStopsTheUpdateKeepingWhatCameBefore) {
    auto sprite = Make();
    RunFrames(1);
    updates_ = 0;
    ZNSprite::MeshUpdate update;
    LogCapture log;
    // A null array is refused when it is set: the error is logged and the flag stays down, so the
    // vertices are not part of the update.
    update.SetVerts(nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Null verts sent to MeshUpdate"));
    EXPECT_FALSE(update._vertsUpdate);
    // Three colours do not fit the quad's four vertices. The update stops there, before the
    // triangles, without firing the event, and both flags stay up.
    update.SetColors(NewArray<Color>(3, Color(1, 0, 0, 1)));
    update.SetTris(ZNSprite::BuildTris());
    sprite->UpdateMesh(update);
    EXPECT_EQ(updates_, 0);
    EXPECT_TRUE(update._colorsUpdate);
    EXPECT_TRUE(update._trisUpdate);
}

}  // namespace
}  // namespace town::test
