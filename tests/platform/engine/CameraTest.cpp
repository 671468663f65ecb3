// Camera conversions (pixel origin bottom-left) and renderer visibility from the view volumes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Plane.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/Screen.h"

namespace town::platform {
namespace {

// Drives Camera and FrameRenderer through a small scene and checks conversions between pixels,
// rays and world points, which renderers count as visible, and the contents and order of the draw
// list. The fixture supplies an orthographic camera and unit quads with simple numbers, so
// expected values can be worked out by hand. RenderFrame updates visibility, while Collect returns
// the draw list for one camera. The tests of kept results read once to fill them, change one thing
// and read again. The screen resolution is static state, so the fixture resets it after each test.
void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-3f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Counts the visibility reports its object gets.
class VisibilityProbe : public Component {
  public:
    // Kept in order of arrival, so a test can check both how many reports came and in which
    // sequence.
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetResolution(1280, 720); }
    void TearDown() override {
        Screen::Reset();
        FrameRenderer::SetRenderer(nullptr);
    }

    // An orthographic camera at (0, 0, -10) looking along +z, size 5.
    Camera& MakeOrtho() {
        auto object = scene_.CreateObject("Cam");
        object->transform().SetPosition(Vector3(0, 0, -10));
        auto camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        // This is half the view height: 10 units fill 720 pixels, which makes 72 pixels per unit,
        // and the half width is 5 * 1280 / 720, about 8.89 units.
        camera->orthographicSize = 5;
        // Seen from z = -10, the visible depth runs from z = -9.5 to z = 90.
        camera->nearClipPlane = 0.5f;
        camera->farClipPlane = 100;
        // The scene holds the object, so the reference outlives the local pointers; it ends when
        // the object is destroyed.
        return *camera;
    }

    // A unit quad in the z = 0 plane of its object, centred on it.
    SceneObjectPtr MakeQuad(const std::string& name, Vector3 position, int layer = 0) {
        auto object = scene_.CreateObject(name);
        object->transform().SetPosition(position);
        object->SetLayer(layer);
        auto mesh = object->AddComponent<MeshFilter>()->mesh();
        std::vector<Vector3> v{
            {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
        mesh->SetVertices(v);
        mesh->SetTriangles(std::vector<int32_t>{0, 1, 2, 2, 1, 3});
        object->AddComponent<MeshRenderer>();
        return object;
    }

    SceneGraph scene_;
};

TEST_F(CameraTest, OrthographicConversions) {
    Camera& camera = MakeOrtho();
    const float wide = 5.0f * 1280.0f / 720.0f;  // half width at 16:9
    const float tall = 5.0f * 720.0f / 1280.0f;  // half width at 9:16
    // screen.z is the distance in front of the camera, so with the camera at z = -10 a value of 15
    // gives world z = 5. In the quarter row, 320 pixels right of the centre at 72 per unit is 4.44
    // units, half of wide. The sub-rect covers pixels 640 to 1280 by 0 to 360 at 36 per unit, so
    // pixel 0 lies 960 pixels left of its centre, which is 26.67 units or 3 * wide.
    struct Case {
        const char* what;
        int32_t screenW, screenH;
        Rect viewport;
        Vector3 screen;
        Vector3 world;
    } cases[] = {
        {"centre", 1280, 720, {0, 0, 1, 1}, {640, 360, 10}, {0, 0, 0}},
        {"bottom left", 1280, 720, {0, 0, 1, 1}, {0, 0, 10}, {-wide, -5, 0}},
        {"top right, on the camera plane", 1280, 720, {0, 0, 1, 1}, {1280, 720, 0}, {wide, 5, -10}},
        {"quarter", 1280, 720, {0, 0, 1, 1}, {960, 540, 15}, {wide / 2, 2.5f, 5}},
        {"portrait top left", 720, 1280, {0, 0, 1, 1}, {0, 1280, 10}, {-tall, 5, 0}},
        {"portrait centre", 720, 1280, {0, 0, 1, 1}, {360, 640, 10}, {0, 0, 0}},
        {"sub-rect centre", 1280, 720, {0.5f, 0, 0.5f, 0.5f}, {960, 180, 10}, {0, 0, 0}},
        {"sub-rect corner", 1280, 720, {0.5f, 0, 0.5f, 0.5f}, {640, 0, 10}, {-wide, -5, 0}},
        {"outside the sub-rect", 1280, 720, {0.5f, 0, 0.5f, 0.5f}, {0, 0, 10}, {-3 * wide, -5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetResolution(c.screenW, c.screenH);
        camera.rect = c.viewport;
        ExpectNear(c.world, camera.ScreenToWorldPoint(c.screen));
        ExpectNear(c.screen, camera.WorldToScreenPoint(c.world));
        // The ray starts on the near plane and runs along the view direction.
        Ray ray = camera.ScreenPointToRay(Vector3(c.screen.x, c.screen.y, 0));
        ExpectNear(Vector3(c.world.x, c.world.y, -10 + 0.5f), ray.origin);
        ExpectNear(Vector3::forward, ray.direction);
    }
    Screen::SetResolution(1280, 720);
    camera.rect = Rect(0.5f, 0, 0.5f, 0.5f);
    // The pixel rectangle is the viewport fractions times the screen size; halving both sides
    // leaves the aspect at 16:9.
    EXPECT_EQ(Rect(640, 0, 640, 360), camera.pixelRect());
    EXPECT_FLOAT_EQ(16.0f / 9.0f, camera.aspect());
    // Viewport coordinates run from 0 to 1 inside the camera's own rectangle, so 0.5, 0.5 is its
    // centre and not the screen's.
    ExpectNear(Vector3(0, 0, 0), camera.ViewportToWorldPoint(Vector3(0.5f, 0.5f, 10)));
}

TEST_F(CameraTest, TiltedCameraRayMeetsTheGroundUnderThePixel) {
    // The town view: looking along (1, 1, -0.816) from above, near plane behind the camera.
    Camera& camera = MakeOrtho();
    Transform& t = camera.sceneObject()->transform();
    // z is up here and the ground is the plane z = 0, so the camera hangs 150 units above it.
    t.SetPosition(Vector3(820, 520, 150));
    // The direction falls 0.816 for a horizontal run of 1.414, which is 30 degrees below the
    // horizon. The up vector is not perpendicular to it and can only settle the roll.
    t.LookAt(Vector3(820, 520, 150) + Vector3(1, 1, -0.81649655f), Vector3(1, 1, 1));
    camera.orthographicSize = 150;
    camera.nearClipPlane = -225;
    Plane ground(Vector3(0, 0, 1), Vector3::zero);
    for (Vector3 pixel : {Vector3(640, 360, 0), Vector3(0, 0, 0), Vector3(1280, 100, 0)}) {
        SCOPED_TRACE(pixel.ToString());
        Ray ray = camera.ScreenPointToRay(pixel);
        float enter = 0;
        // For the centre pixel the ray drops half a unit per unit travelled: 300 units from the
        // camera to the ground, plus the 225 it starts behind the camera, make enter about 525.
        ASSERT_TRUE(ground.Raycast(ray, enter));
        Vector3 onGround = ray.GetPoint(enter);
        Vector3 back = camera.WorldToScreenPoint(onGround);
        // z is not compared: the pixel goes in with 0 and comes back with its depth. The looser
        // tolerance leaves room for float rounding at coordinates in the hundreds.
        EXPECT_NEAR(pixel.x, back.x, 1e-2f);
        EXPECT_NEAR(pixel.y, back.y, 1e-2f);
        // The near plane lies behind the camera: the ray starts behind it.
        EXPECT_LT(Vector3::Dot(ray.origin - t.position(), t.forward()), 0.0f);
    }
}

TEST_F(CameraTest, PerspectiveConversions) {
    auto object = scene_.CreateObject("Eye");
    auto camera = object->AddComponent<Camera>();
    // With 90 degrees the half height of the view equals the distance, and a square screen makes
    // the half width the same.
    camera->fieldOfView = 90;
    Screen::SetResolution(800, 800);
    // At distance 10 the view is 20 units high.
    ExpectNear(Vector3(10, 10, 10), camera->ScreenToWorldPoint(Vector3(800, 800, 10)));
    // At distance 4 the half height is 4, so y = 2 lies halfway up from the centre: 400 + 200 =
    // 600.
    ExpectNear(Vector3(400, 600, 4), camera->WorldToScreenPoint(Vector3(0, 2, 4)));
    Ray ray = camera->ScreenPointToRay(Vector3(800, 400, 0));
    ExpectNear(Vector3(1, 0, 1).normalized(), ray.direction);
    // The ray starts on the near plane, here at the default distance 0.3, and on the right edge of
    // the view x equals that depth.
    ExpectNear(Vector3(0.3f, 0, 0.3f), ray.origin);
}

TEST_F(CameraTest, IsVisibleFollowsTheViewVolumes) {
    Camera& camera = MakeOrtho();
    camera.cullingMask = 1 << 0 | 1 << 8;
    // A quad reaches 0.5 to each side of its position, and overlapping the view is enough. With
    // the right edge at 8.89, an offset of 0.4 leaves the quad's left side at 8.79, inside, while
    // 0.6 puts it at 8.99, outside. The quads are flat in z, so near and far are decided by
    // position alone: -9.6 falls short of -9.5, and 90.1 is past 90.
    struct Case {
        const char* what;
        Vector3 position;
        int layer;
        bool visible;
    } cases[] = {
        {"in view", {0, 0, 0}, 0, true},
        {"other culled-in layer", {3, 2, 0}, 8, true},
        {"layer not in the mask", {0, 0, 0}, 9, false},
        {"just overlapping the right edge", {5.0f * 16 / 9 + 0.4f, 0, 0}, 0, true},
        {"past the right edge", {5.0f * 16 / 9 + 0.6f, 0, 0}, 0, false},
        {"above the top", {0, 5.6f, 0}, 0, false},
        {"nearer than the near plane", {0, 0, -9.6f}, 0, false},
        {"beyond the far plane", {0, 0, 90.1f}, 0, false},
        {"just inside the far plane", {0, 0, 89.9f}, 0, true},
    };
    std::vector<SceneObjectPtr> quads;
    for (const auto& c : cases) quads.push_back(MakeQuad(c.what, c.position, c.layer));
    FrameRenderer::RenderFrame(&scene_, 1);
    for (size_t i = 0; i < quads.size(); ++i) {
        EXPECT_EQ(cases[i].visible, quads[i]->GetComponent<MeshRenderer>()->isVisible())
            << cases[i].what;
    }
}

TEST_F(CameraTest, VisibilityChangesAreReportedOnce) {
    Camera& camera = MakeOrtho();
    auto quad = MakeQuad("quad", Vector3::zero);
    auto probe = quad->AddComponent<VisibilityProbe>();
    auto renderer = quad->GetComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->isVisible());  // nothing drawn yet

    FrameRenderer::RenderFrame(&scene_, 1);
    FrameRenderer::RenderFrame(&scene_, 2);
    EXPECT_TRUE(renderer->isVisible());
    renderer->SetEnabled(false);
    FrameRenderer::RenderFrame(&scene_, 3);
    EXPECT_FALSE(renderer->isVisible());
    renderer->SetEnabled(true);
    // A disabled camera draws nothing by itself, but an on-demand render counts.
    camera.SetEnabled(false);
    FrameRenderer::RenderFrame(&scene_, 4);
    EXPECT_FALSE(renderer->isVisible());
    camera.Render();
    // The on-demand render is taken into the next frame's result and lasts for that frame alone:
    // frame 6, with no new Render call, turns the quad invisible again.
    FrameRenderer::RenderFrame(&scene_, 5);
    EXPECT_TRUE(renderer->isVisible());
    FrameRenderer::RenderFrame(&scene_, 6);
    EXPECT_FALSE(renderer->isVisible());
    // Frames 2 and 4 repeat the state before them, so six frames give four reports.
    EXPECT_EQ((std::vector<std::string>{"visible", "invisible", "visible", "invisible"}),
              probe->events);

    // Moving out of view and a mesh with no vertices.
    camera.SetEnabled(true);
    quad->transform().SetPosition(Vector3(0, 20, 0));
    FrameRenderer::RenderFrame(&scene_, 7);
    EXPECT_FALSE(renderer->isVisible());
    quad->transform().SetPosition(Vector3::zero);
    // The quad is back in view, so the missing vertices are what keeps it undrawn.
    quad->GetComponent<MeshFilter>()->mesh()->Clear();
    FrameRenderer::RenderFrame(&scene_, 8);
    EXPECT_FALSE(renderer->isVisible());
}

// Components that ask every frame whether anything below their object is drawn ask again only
// when the drawn-below version changes: every change that can alter the answer must renumber the
// object above it, and a frame that changes nothing must keep it.
TEST_F(CameraTest, DrawnBelowVersionFollowsWhatDecidesDrawing) {
    MakeOrtho();
    auto top = scene_.CreateObject("top");
    auto other = scene_.CreateObject("other");
    auto quad = MakeQuad("quad", Vector3::zero);
    quad->SetParent(top.get());
    FrameRenderer::RenderFrame(&scene_, 1);
    ASSERT_TRUE(quad->GetComponent<MeshRenderer>()->isVisible());
    int frame = 2;
    // The rows build on one another and must stay in this order. After the quad has moved to
    // other, top is empty until q2 arrives, so GetChild(0) in the two rows after that is q2. In
    // the last row other carries the first quad, and moving a drawn object there must still leave
    // top's version alone.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool renumbers;
    } cases[] = {
        {"a frame that changes nothing", [] {}, false},
        {"the quad moves out of view",
         [&] {
             quad->transform().SetPosition({0, 20, 0});
         },
         true},
        {"the quad moves back", [&] { quad->transform().SetPosition(Vector3::zero); }, true},
        {"the quad is deactivated", [&] { quad->SetActive(false); }, true},
        {"the quad is activated", [&] { quad->SetActive(true); }, true},
        {"the quad moves under another object", [&] { quad->SetParent(other.get()); }, true},
        {"a quad comes under the top",
         [&] {
             MakeQuad("q2", {1, 0, 0})->SetParent(top.get());
         },
         true},
        {"its renderer goes",
         [&] { Component::DestroyImmediate(top->GetChild(0)->GetComponent<MeshRenderer>().get()); },
         true},
        {"the child is destroyed", [&] { SceneObject::DestroyImmediate(top->GetChild(0).get()); },
         true},
        {"an object elsewhere moves",
         [&] {
             other->transform().SetPosition({0, 1, 0});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = top->drawnBelowVersion();
        c.change();
        // The comparison waits for a frame, so it holds whether a change renumbers at once or
        // during drawing.
        FrameRenderer::RenderFrame(&scene_, frame++);
        EXPECT_EQ(c.renumbers, top->drawnBelowVersion() != before);
    }
}

TEST_F(CameraTest, PerspectiveViewVolumeAndMainCamera) {
    auto object = scene_.CreateObject("Eye");
    auto camera = object->AddComponent<Camera>();
    camera->fieldOfView = 90;
    Screen::SetResolution(800, 800);
    // At distance 10 the half width is 10; a unit quad at x = 10.4 still overlaps.
    auto inside = MakeQuad("inside", Vector3(10.4f, 0, 10));
    // The left side stands at 10.1, just past the half width of 10.
    auto outside = MakeQuad("outside", Vector3(10.6f, 0, 10));
    auto behind = MakeQuad("behind", Vector3(0, 0, -5));
    FrameRenderer::RenderFrame(&scene_, 1);
    EXPECT_TRUE(inside->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(outside->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(behind->GetComponent<MeshRenderer>()->isVisible());

    EXPECT_EQ(camera.get(), Camera::main());
    auto second = scene_.CreateObject("Second")->AddComponent<Camera>();
    // A newcomer does not displace the first camera until it is flagged, and a flagged camera on
    // an inactive object is passed over.
    EXPECT_EQ(camera.get(), Camera::main());
    second->isMainCamera = true;
    EXPECT_EQ(second.get(), Camera::main());
    second->sceneObject()->SetActive(false);
    EXPECT_EQ(camera.get(), Camera::main());
}

TEST_F(CameraTest, LineRendererBoundsCountForVisibility) {
    MakeOrtho();
    auto object = scene_.CreateObject("Outline");
    auto line = object->AddComponent<LineRenderer>();
    std::vector<Vector3> points{{20, 0, 0}, {30, 0, 0}};
    line->SetPositions(points);
    FrameRenderer::RenderFrame(&scene_, 1);
    EXPECT_FALSE(line->isVisible());
    // Moving a single point must update the bounds: they now run from x = 0 to 30 and overlap the
    // view, whose right edge is at 8.89.
    line->SetPosition(0, Vector3(0, 0, 0));
    FrameRenderer::RenderFrame(&scene_, 2);
    EXPECT_TRUE(line->isVisible());
}

// The view (matrices, pixel rectangle, planes) is kept between reads: each row reads it, then
// changes one thing the view is made from, and the next reads must show the change.
TEST_F(CameraTest, TheKeptViewFollowsEveryChange) {
    struct Case {
        const char* what;
        std::function<void(Camera&)> change;
        // Where (2, 1, 0) lands on the screen, and whether a small box there is seen.
        Vector3 screen;
        bool seen;
    };
    // In the first row (2, 1, 0) is 144 pixels right of the centre and 72 above it: 640 + 144 =
    // 784 and 360 + 72 = 432. A portrait screen has 1280 / 10 = 128 pixels per unit, hence 360 +
    // 256 = 616. Aspect 2 makes the half width 10, so 64 pixels per unit across while the height
    // keeps 72. Turned round, right and left swap and the depth becomes -10. The far plane and the
    // layer mask change what is seen but not where a point lands.
    const Case cases[] = {
        {"nothing", [](Camera&) {}, {784, 432, 10}, true},
        {"orthographic size 10", [](Camera& c) { c.orthographicSize = 10; }, {712, 396, 10}, true},
        {"moved right by 2",
         [](Camera& c) { c.sceneObject()->transform().SetPosition(Vector3(2, 0, -10)); },
         {640, 432, 10},
         true},
        {"its parent moved up by 1",
         [](Camera& c) {
             auto parent = SceneObject::Create("Rig");
             c.sceneObject()->SetParent(parent.get());
             // Reading here stores a view made with the parent in place, so the parent's move that
             // follows must be noticed through the hierarchy.
             c.WorldToScreenPoint(Vector3::zero);
             parent->transform().SetPosition(Vector3(0, 1, 0));
         },
         {784, 360, 10},
         true},
        {"a portrait screen",
         [](Camera&) { Screen::SetResolution(720, 1280); },
         {616, 768, 10},
         true},
        {"the left half of the screen",
         [](Camera& c) { c.rect = Rect(0, 0, 0.5f, 1); },
         {464, 432, 10},
         true},
        {"aspect 2", [](Camera& c) { c.SetAspect(2); }, {768, 432, 10}, true},
        {"perspective, 90 degrees",
         [](Camera& c) {
             c.orthographic = false;
             c.fieldOfView = 90;
         },
         {712, 396, 10},
         true},
        {"turned to look back",
         [](Camera& c) { c.sceneObject()->transform().SetRotation(Quaternion::Euler(0, 180, 0)); },
         {496, 432, -10},
         false},
        {"far plane at 5", [](Camera& c) { c.farClipPlane = 5; }, {784, 432, 10}, false},
        {"layer 0 not drawn", [](Camera& c) { c.cullingMask = 1 << 3; }, {784, 432, 10}, false},
    };
    const Bounds box(Vector3(2, 1, 0), Vector3(0.2f, 0.2f, 0.2f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetResolution(1280, 720);
        Camera& camera = MakeOrtho();
        // This check and the conversion below fill what the camera keeps, the planes and the
        // matrices; without them the change would meet nothing kept.
        ASSERT_TRUE(camera.Sees(0, box));
        camera.WorldToScreenPoint(Vector3(2, 1, 0));
        c.change(camera);
        ExpectNear(c.screen, camera.WorldToScreenPoint(Vector3(2, 1, 0)));
        EXPECT_EQ(c.seen, camera.Sees(0, box));
        // Each row has a camera of its own, as changes to it are not undone; the reference is dead
        // after this line.
        SceneObject::DestroyImmediate(camera.sceneObject());
    }
}

// What the draw list keeps from frame to frame (an object's path, a screen rectangle) follows
// renames, moves and the camera: each row draws once, changes one thing and draws again.
TEST_F(CameraTest, TheDrawListFollowsRenamesMovesAndTheCamera) {
    struct Case {
        const char* what;
        std::function<void(Camera&, SceneObject& parent, SceneObject& quad)> change;
        const char* path;
        Rect screen;
    };
    // The quad is 72 pixels wide around the centre, so its corner is at 640 - 36 = 604 and 360 -
    // 36 = 324. Size 10 or half the resolution brings the scale to 36 pixels per unit: 640 - 18 =
    // 622, or 320 - 18 = 302 on the small screen.
    const Case cases[] = {
        {"nothing", [](Camera&, SceneObject&, SceneObject&) {}, "P/Q", {604, 324, 72, 72}},
        {"the parent renamed",
         [](Camera&, SceneObject& p, SceneObject&) { p.SetName("R"); },
         "R/Q",
         {604, 324, 72, 72}},
        {"the quad renamed",
         [](Camera&, SceneObject&, SceneObject& q) { q.SetName("S"); },
         "P/S",
         {604, 324, 72, 72}},
        {"the quad moved to the top",
         [](Camera&, SceneObject&, SceneObject& q) { q.SetParent(nullptr); },
         "Q",
         {604, 324, 72, 72}},
        {"the parent moved right",
         [](Camera&, SceneObject& p, SceneObject&) { p.transform().SetPosition(Vector3(1, 0, 0)); },
         "P/Q",
         {676, 324, 72, 72}},
        {"the camera zoomed out",
         [](Camera& c, SceneObject&, SceneObject&) { c.orthographicSize = 10; },
         "P/Q",
         {622, 342, 36, 36}},
        {"a smaller screen",
         [](Camera&, SceneObject&, SceneObject&) { Screen::SetResolution(640, 360); },
         "P/Q",
         {302, 162, 36, 36}},
    };
    Camera& camera = MakeOrtho();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one camera, so the resolution and zoom that a row may have changed are
        // put back first.
        Screen::SetResolution(1280, 720);
        camera.orthographicSize = 5;
        auto parent = scene_.CreateObject("P");
        auto quad = MakeQuad("Q", Vector3::zero);
        quad->SetParent(parent.get(), false);
        ASSERT_EQ(FrameRenderer::Collect(camera).size(), 1u);
        c.change(camera, *parent, *quad);
        const auto items = FrameRenderer::Collect(camera);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].objectPath(), c.path);
        EXPECT_NEAR(items[0].screenRect.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(items[0].screenRect.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(items[0].screenRect.width, c.screen.width, 1e-3f);
        EXPECT_NEAR(items[0].screenRect.height, c.screen.height, 1e-3f);
        SceneObject::DestroyImmediate(parent.get());
        // One row takes the quad out from under the parent, so destroying the parent alone would
        // leave it in the scene for the next row.
        SceneObject::DestroyImmediate(quad.get());
    }
}

// The kept draw list takes in, between two draws, every change that decides what is drawn and
// in which order: each row draws two quads (P/A in front of B, A with a shared material of
// its own), changes one thing and draws again.
TEST_F(CameraTest, TheKeptDrawListFollowsWhatDecidesTheDrawOrder) {
    struct Quads {
        SceneObject& parent;
        SceneObject& a;
        SceneObject& b;
        Material& material;
    };
    struct Case {
        const char* what;
        std::function<void(Quads&)> change;
        std::vector<std::string> drawn;
    };
    auto rendererOf = [](SceneObject& o) { return o.GetComponent<MeshRenderer>(); };
    // The rows show three ordering rules one at a time: a lower sorting order comes first, the
    // opaque queue comes before the transparent one at 3000, and nearer comes before farther. A
    // stands at z = 0 and B at z = 1, so C at 0.5 falls between them, and moving A's parent to z =
    // 2 puts A last.
    const Case cases[] = {
        {"nothing", [](Quads&) {}, {"P/A", "B"}},
        {"B's sorting order lowered",
         [&](Quads& q) { rendererOf(q.b)->SetSortingOrder(-1); },
         {"B", "P/A"}},
        {"A's material made transparent",
         [](Quads& q) { q.material.SetRenderQueue(3000); },
         {"B", "P/A"}},
        {"A's renderer disabled", [&](Quads& q) { rendererOf(q.a)->SetEnabled(false); }, {"B"}},
        {"A deactivated", [](Quads& q) { q.a.SetActive(false); }, {"B"}},
        {"A's parent deactivated", [](Quads& q) { q.parent.SetActive(false); }, {"B"}},
        {"A destroyed", [](Quads& q) { SceneObject::DestroyImmediate(&q.a); }, {"B"}},
        {"A's renderer removed",
         [&](Quads& q) { Component::DestroyImmediate(rendererOf(q.a).get()); },
         {"B"}},
        {"A put on a layer the camera leaves out", [](Quads& q) { q.a.SetLayer(3); }, {"B"}},
        {"A's parent moved behind B",
         [](Quads& q) { q.parent.transform().SetPosition(Vector3(0, 0, 2)); },
         {"B", "P/A"}},
        {"A given an empty mesh",
         [](Quads& q) { q.a.GetComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>()); },
         {"B"}},
        {"A's mesh moved out of view",
         [](Quads& q) {
             auto mesh = q.a.GetComponent<MeshFilter>()->mesh();
             std::vector<Vector3> far{
                 {99.5f, -0.5f, 0}, {99.5f, 0.5f, 0}, {100.5f, -0.5f, 0}, {100.5f, 0.5f, 0}};
             mesh->SetVertices(far);
             mesh->RecalculateBounds();
         },
         {"B"}},
        {"a quad C made between them",
         [&](Quads&) { MakeQuad("C", Vector3(0, 0, 0.5f)); },
         {"P/A", "C", "B"}},
    };
    Camera& camera = MakeOrtho();
    // Layer 0 alone, so the row that moves A to layer 3 takes it out.
    camera.cullingMask = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = scene_.CreateObject("P");
        auto a = MakeQuad("A", Vector3(-1, 0, 0));
        a->SetParent(parent.get(), false);
        auto b = MakeQuad("B", Vector3(1, 0, 1));
        auto material = std::make_shared<Material>(nullptr);
        rendererOf(*a)->SetSharedMaterial(material);
        ASSERT_EQ(FrameRenderer::Collect(camera).size(), 2u);
        Quads quads{*parent, *a, *b, *material};
        c.change(quads);
        std::vector<std::string> drawn;
        for (const RenderItem& item : FrameRenderer::Collect(camera))
            drawn.push_back(item.objectPath());
        EXPECT_EQ(drawn, c.drawn);
        // A copy, because destroying a root changes the scene's list during the loop. Going
        // through the roots also catches quads a row has made, such as C; the camera is kept for
        // the next row.
        const std::vector<SceneObjectPtr> roots = scene_.roots();
        for (const SceneObjectPtr& root : roots)
            if (root->name() != "Cam") SceneObject::DestroyImmediate(root.get());
    }
}

// A material's users leave it in any order and the ones left are still told of its changes:
// X and Z leave the shared material, first and last, and only Y follows it to the transparent
// queue, drawn after the opaque X and Z.
TEST_F(CameraTest, AMaterialsChangeReachesTheRenderersLeftWhicheverLeaveIt) {
    Camera& camera = MakeOrtho();
    camera.cullingMask = 1;
    auto shared = std::make_shared<Material>(nullptr);
    auto other = std::make_shared<Material>(nullptr);
    std::vector<std::shared_ptr<MeshRenderer>> renderers;
    for (auto [name, z] : {std::pair{"X", 0.0f}, {"Y", 1.0f}, {"Z", 2.0f}}) {
        renderers.push_back(MakeQuad(name, Vector3(0, 0, z))->GetComponent<MeshRenderer>());
        renderers.back()->SetSharedMaterial(shared);
    }
    ASSERT_EQ(FrameRenderer::Collect(camera).size(), 3u);
    renderers[0]->SetSharedMaterial(other);
    renderers[2]->SetSharedMaterial(other);
    shared->SetRenderQueue(3000);
    std::vector<std::string> drawn;
    for (const RenderItem& item : FrameRenderer::Collect(camera))
        drawn.push_back(item.objectPath());
    // X and Z stay opaque and sort by depth; Y comes last although it is nearer than Z.
    EXPECT_EQ(drawn, (std::vector<std::string>{"X", "Z", "Y"}));
}

}  // namespace
}  // namespace town::platform
