// The world camera's mapping between screen and ground over the demo terrain, checked against
// its own ground-to-screen mapping, and where a new camera stands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "support/WorldCameraFixture.h"

namespace town::test {
namespace {

// Checks KXCamera's screen-to-ground mapping by sending each result back through
// WorldPointToScreenPoint, so no expected world coordinates are needed. Every view starts from a
// new camera, optionally moved by LookAt, and the same pixels or vectors are tried from each. The
// last two tests cover what happens when there is no ground to hit, and the state a fresh camera
// has before and after its target is applied.
class KXCameraGeometryTest : public WorldCameraFixture {
  protected:
    // Where the camera stands: at the start, over the wide world, or over the ground point
    // (x, y) at that size.
    struct View {
        const char* name;
        bool start;
        float x, y, zoom;
    };
    // For the start view the x, y and zoom are not used, since LookAt is skipped there.
    static constexpr View kViews[] = {
        {"the start position", true, 0, 0, 150},
        {"over the town", false, 120, 120, 150},
        {"close in", false, 30, 200, 60},
    };
};

TEST_F(KXCameraGeometryTest, AScreenPointMapsToTheGroundPointShownThere) {
    // The corners are included, (0, 0) and (1279, 719), because an error in scale shows most at
    // the edges.
    const platform::Vector2 pixels[] = {{0, 0}, {640, 360}, {1279, 719}, {100, 600}, {1200, 40}};
    for (const View& view : kViews) {
        SCOPED_TRACE(view.name);
        NewCamera();
        if (!view.start) LookAt(view.x, view.y, view.zoom);
        for (const platform::Vector2& pixel : pixels) {
            SCOPED_TRACE(std::to_string(pixel.x) + ", " + std::to_string(pixel.y));
            const platform::Vector3 ground = camera().ScreenPointToWorldPoint(terrain(), pixel);
            // The mapped point must lie on the ground plane itself, z = 0, and not just somewhere
            // along the ray.
            EXPECT_NEAR(ground.z, 0.0f, 1e-4f);
            const platform::Vector2 shown = camera().WorldPointToScreenPoint(ground);
            EXPECT_NEAR(shown.x, pixel.x, 0.01f);
            // The input counts y from the bottom and the output from the top: at a height of 720,
            // pixel y 600 comes back as 120.
            EXPECT_NEAR(shown.y, static_cast<float>(kHeight) - pixel.y, 0.01f);
        }
    }
}

TEST_F(KXCameraGeometryTest, AScreenVectorMapsToTheGroundStepShownAsThatVector) {
    // Holds the zero vector and one of a thousandth of a pixel, where dividing by the length could
    // go wrong, and one as large as the whole screen.
    const platform::Vector2 vectors[] = {{0, 0},   {1, 0},      {40, 0},     {0, -30},
                                         {25, 25}, {-300, 200}, {1280, 720}, {0.001f, 0}};
    for (const View& view : kViews) {
        SCOPED_TRACE(view.name);
        NewCamera();
        if (!view.start) LookAt(view.x, view.y, view.zoom);
        // A vector has no place of its own, so its step is added to the ground point at the screen
        // centre and the shift on screen is measured from there.
        const platform::Vector3 base =
            camera().ScreenPointToWorldPoint(terrain(), camera().ScreenCenter());
        const platform::Vector2 from = camera().WorldPointToScreenPoint(base);
        for (const platform::Vector2& vector : vectors) {
            SCOPED_TRACE(std::to_string(vector.x) + ", " + std::to_string(vector.y));
            const platform::Vector3 step = camera().ScreenSpaceToTerrainSpace(vector, terrain());
            // Checked first and fatally, so that a NaN is reported as such and not as a string of
            // failed comparisons.
            ASSERT_FALSE(std::isnan(step.x) || std::isnan(step.y) || std::isnan(step.z));
            EXPECT_EQ(step.z, 0.0f);
            const platform::Vector2 to = camera().WorldPointToScreenPoint(base + step);
            // The screen point is turned over: up on the screen is down in its y.
            EXPECT_NEAR(to.x - from.x, vector.x, 0.01f);
            EXPECT_NEAR(from.y - to.y, vector.y, 0.01f);
        }
    }
}

TEST_F(KXCameraGeometryTest, WithoutGroundToMeetTheMappingGivesZeroOrTheRaysOrigin) {
    NewCamera();
    // No terrain gives the zero vector for points and for steps alike, and a zero vector gives a
    // zero step even with terrain.
    EXPECT_EQ(camera().ScreenPointToWorldPoint(nullptr, {640, 360}), platform::Vector3());
    EXPECT_EQ(camera().ScreenSpaceToTerrainSpace({40, 0}, nullptr), platform::Vector3());
    EXPECT_EQ(camera().ScreenSpaceToTerrainSpace({0, 0}, terrain()), platform::Vector3());
    // Looking along the ground, or up from below it, the ray never meets it.
    const struct {
        const char* name;
        platform::Vector3 position;
        platform::Vector3 lookingAt;
    } views[] = {
        {"along the ground", {100, 100, 50}, {200, 100, 50}},
        {"away from it", {100, 100, 500}, {150, 150, 550}},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        platform::Transform& node = *SceneCamera().transform();
        node.SetPosition(view.position);
        // Both views look level or upwards, from z 50 to 50 and from 500 to 550, so the ray never
        // comes down to z = 0.
        node.LookAt(view.lookingAt, platform::Vector3(0, 0, 1));
        // The ray begins at the near plane, so the plane is fixed before the origin is read for
        // comparison.
        SceneCamera().nearClipPlane = 0.3f;
        const platform::Vector3 origin =
            SceneCamera().ScreenPointToRay(platform::Vector3(300, 200, 0)).origin;
        const platform::Vector3 ground = camera().ScreenPointToWorldPoint(terrain(), {300, 200});
        EXPECT_EQ(ground, origin);
    }
}

TEST_F(KXCameraGeometryTest, ANewCameraStandsAtTheStartLookingDownTheDiagonalAndPaused) {
    CirrantDebug::EnableLogToConsole(true);
    NewCamera();
    EXPECT_EQ(ScenePosition(), platform::Vector3(820, 520, 150));
    EXPECT_EQ(camera().targetPosition, platform::Vector3(820, 520, 150));
    EXPECT_FLOAT_EQ(SceneCamera().orthographicSize, 150);
    EXPECT_FLOAT_EQ(camera().targetZoom, 150);
    // The direction falls 0.8165 over a horizontal length of 1.4142, which is 30 degrees below the
    // horizon.
    EXPECT_EQ(SceneCamera().transform()->forward(),
              platform::Vector3(1, 1, -0.81649655f).normalized());
    // The edge zones follow the screen size: 1280 / 8 = 160 and 720 / 4 = 180.
    EXPECT_EQ(camera().xMoveScreenNumber, 160);
    EXPECT_EQ(camera().yMoveScreenNumber, 180);
    EXPECT_TRUE(camera().allowUserInput);
    EXPECT_EQ(StateOf(), State::Paused);
    EXPECT_EQ(camera().momentum.SmoothingIterations(), 4);
    EXPECT_EQ(camera().states.size(), 6u);

    // The target is written with its zoom held to 50..225 and the near plane behind the camera.
    const struct {
        float zoom;
        float shown;
    } zooms[] = {{100, 100}, {20, 50}, {300, 225}};
    for (const auto& z : zooms) {
        SCOPED_TRACE(z.zoom);
        camera().targetPosition = platform::Vector3(10, 20, 30);
        camera().targetZoom = z.zoom;
        // The target fields are only wishes until this call copies them to the scene camera. A
        // zoom of 300 is shown as 225, with the near plane at -1.5 * 225 = -337.5.
        camera().UpdateTransform(TheSession());
        EXPECT_EQ(ScenePosition(), platform::Vector3(10, 20, 30));
        EXPECT_FLOAT_EQ(SceneCamera().orthographicSize, z.shown);
        EXPECT_FLOAT_EQ(SceneCamera().nearClipPlane, -1.5f * z.shown);
    }

    // Resetting moves the view back to the start; the target stays for the next update.
    log_.ClearLines();
    camera().ResetCameraPosition();
    EXPECT_EQ(ScenePosition(), platform::Vector3(820, 520, 150));
    // Still the target from the last pass of the loop, so view and target now disagree.
    EXPECT_EQ(camera().targetPosition, platform::Vector3(10, 20, 30));
    EXPECT_EQ(log_.Texts(platform::LogLevel::Info),
              std::vector<std::string>{"Cirrant: ResetCameraPosition"});
}

}  // namespace
}  // namespace town::test
