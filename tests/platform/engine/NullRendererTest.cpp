// The null renderer's frame text: cameras by depth, draws by queue and depth, screen rectangles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/NullAudioOutput.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"

namespace town::platform {
namespace {

// Renders small hand-made scenes through a recording NullRenderer and compares its text with the
// expected lines. The helpers build cameras, square sprites and materials with fixed sizes, so
// that screen rectangles can be worked out by hand. FrameRenderer::RenderFrame then goes through
// the scene's cameras and writes to the renderer the fixture installed. The scene and renderer are
// members, made anew for each test, while the screen and the installed renderer are shared by the
// process and put back in TearDown.
class NullRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetResolution(1280, 720);
        FrameRenderer::SetRenderer(&renderer_);
    }
    void TearDown() override {
        FrameRenderer::SetRenderer(nullptr);
        Screen::Reset();
    }

    // The orthographic size is half the view's height, so 7.2 units fill 720 pixels, at 100 pixels
    // a unit. The reference returned is good only while the scene keeps the object.
    Camera& MakeCamera(const std::string& name, float depth, int32_t mask, float z) {
        auto object = scene_.CreateObject(name);
        object->transform().SetPosition(Vector3(0, 0, z));
        auto camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 3.6f;
        camera->depth = depth;
        camera->cullingMask = mask;
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = 50;
        return *camera;
    }

    // The sprite is a square of 2 x 2 units about its position, so it covers 200 x 200 pixels
    // under these cameras. The position is relative to the parent if there is one.
    SceneObjectPtr MakeSprite(const std::string& name, SceneObject* parent, Vector3 position,
                              int layer, std::shared_ptr<Material> material) {
        auto object = scene_.CreateObject(name);
        if (parent) object->SetParent(parent, false);
        object->transform().SetLocalPosition(position);
        object->SetLayer(layer);
        auto mesh = object->AddComponent<MeshFilter>()->mesh();
        mesh->name = name + "_mesh";
        std::vector<Vector3> v{{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}};
        mesh->SetVertices(v);
        mesh->SetTriangles(std::vector<int32_t>{0, 1, 2, 2, 1, 3});
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        return object;
    }

    static std::shared_ptr<Material> MakeMaterial(const std::string& name, const char* shader,
                                                  int32_t queue, const char* texture) {
        auto m = std::make_shared<Material>(Shader::Find(shader));
        m->name = name;
        // A queue of -1 leaves the choice to the shader: "Unlit/Texture" then reports 2000.
        m->SetRenderQueue(queue);
        // Without a texture the frame text shows an empty texture name.
        if (texture) {
            auto t = std::make_shared<Texture2D>(4, 4);
            t->name = texture;
            m->SetMainTexture(t);
        }
        return m;
    }

    SceneGraph scene_;
    NullRenderer renderer_{true};
};

TEST_F(NullRendererTest, FrameTextIsTheGolden) {
    // The GUI camera is made first but has the greater depth, so it must come second in the text.
    // Its mask 1 << 8 is printed in hexadecimal as 00000100.
    Camera& gui = MakeCamera("GUICamera", 1, 1 << 8, -10);
    gui.clearFlags = CameraClearFlags::Depth;
    Camera& world = MakeCamera("WorldCamera", 0, 1 << 0, -10);
    world.clearFlags = CameraClearFlags::SolidColor;
    // The left half of the screen: 100 pixels per unit either way, not stretched.
    world.rect = Rect(0, 0, 0.5f, 1);

    auto transparent = MakeMaterial("atlas", "Unlit/Transparent", 3000, "atlas_0");
    auto opaque = MakeMaterial("ground", "Unlit/Texture", -1, "terrainsheet");
    auto panel = scene_.CreateObject("Panel");
    panel->SetLayer(8);
    // GUI: transparent, so the farther one (larger z) draws first.
    MakeSprite("Near", panel.get(), Vector3(1, 0, 1), 8, transparent);
    // Its centre lies at 640 - 100 = 540 pixels, so the rectangle starts at 440; "Near" is centred
    // on 740 and starts at 640.
    MakeSprite("Far", panel.get(), Vector3(-1, 0, 5), 8, transparent);
    // World: opaque first, near to far; a hidden layer; one outside the half-screen view.
    MakeSprite("Tile", nullptr, Vector3(0, 0, 2), 0, opaque);
    // Layer 9 is in neither camera's mask.
    MakeSprite("Hidden", nullptr, Vector3(0, 0, 2), 9, opaque);
    // The half screen shows 3.2 units to either side of its centre, and this sprite covers 5 to 7.
    // Across the full width, with 6.4 units to a side, part of it would show.
    MakeSprite("Offscreen", nullptr, Vector3(6, 0, 2), 0, opaque);
    auto outline = scene_.CreateObject("TerrainSlotOutline");
    auto line = outline->AddComponent<LineRenderer>();
    std::vector<Vector3> points{{-1, -1, 0}, {1, 1, 0}};
    // The points lie 200 pixels apart on each axis, yet the expected rectangle is 300 wide and
    // high: it reaches half a unit beyond them on every side, to make room for the line's width.
    line->SetPositions(points);
    line->SetSharedMaterial(MakeMaterial("outline", "Unlit/Color", 3100, nullptr));

    FrameRenderer::RenderFrame(&scene_, 7);
    const std::string expected =
        "frame 7 screen 1280x720\n"
        "camera \"WorldCamera\" depth 0.00 ortho 3.60 rect (0.00, 0.00, 640.00, 720.00) mask "
        "00000001 clear color\n"
        "  MeshRenderer \"Tile\" layer 0 mesh \"Tile_mesh\" v4 t2 material \"ground\" shader "
        "\"Unlit/Texture\" texture \"terrainsheet\" queue 2000 screen (220.00, 260.00, 200.00, "
        "200.00)\n"
        "  LineRenderer \"TerrainSlotOutline\" layer 0 mesh \"\" v4 t2 material \"outline\" "
        "shader \"Unlit/Color\" texture \"\" queue 3100 screen (170.00, 210.00, 300.00, "
        "300.00)\n"
        "camera \"GUICamera\" depth 1.00 ortho 3.60 rect (0.00, 0.00, 1280.00, 720.00) mask "
        "00000100 clear depth\n"
        "  MeshRenderer \"Panel/Far\" layer 8 mesh \"Far_mesh\" v4 t2 material \"atlas\" shader "
        "\"Unlit/Transparent\" texture \"atlas_0\" queue 3000 screen (440.00, 260.00, 200.00, "
        "200.00)\n"
        "  MeshRenderer \"Panel/Near\" layer 8 mesh \"Near_mesh\" v4 t2 material \"atlas\" "
        "shader \"Unlit/Transparent\" texture \"atlas_0\" queue 3000 screen (640.00, 260.00, "
        "200.00, 200.00)\n";
    EXPECT_EQ(expected, renderer_.FrameText());
    // Two draws for each camera: the tile and the outline, then the two panel sprites.
    EXPECT_EQ(4, renderer_.frameDrawCount());
    EXPECT_EQ(2, renderer_.frameCameraCount());

    // Without recording only the counts go on.
    renderer_.SetRecording(false);
    FrameRenderer::RenderFrame(&scene_, 8);
    EXPECT_EQ("", renderer_.FrameText());
    // The second frame adds four draws to the first four, though its text stays empty.
    EXPECT_EQ(8, renderer_.totalDrawCount());
    EXPECT_EQ(2, renderer_.frameCount());
}

TEST_F(NullRendererTest, DetailLevelListsEachDrawsVerticesAndTint) {
    MakeCamera("GUICamera", 1, 1 << 8, -10);
    auto material = MakeMaterial("atlas", "Unlit/Transparent", 3000, "atlas_0");
    // An alpha of 0.125 lies exactly halfway between two printed values and comes out as 0.12
    // below.
    material->SetColor("_TintColor", Color(1, 0.5f, 0.25f, 0.125f));
    auto sprite = MakeSprite("Icon", nullptr, Vector3(1, 0, 1), 8, material);
    auto mesh = sprite->GetComponent<MeshFilter>()->mesh();
    mesh->SetUV(std::vector<Vector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    mesh->SetColors(std::vector<Color>(4, Color(1, 1, 1, 0.5f)));

    FrameRenderer::RenderFrame(&scene_, 1);
    EXPECT_EQ(renderer_.FrameText().find("    uv"), std::string::npos) << "off by default";

    // The detail is written while a frame is recorded, so another frame has to be rendered to see
    // it.
    renderer_.SetRecordingDetail(true);
    FrameRenderer::RenderFrame(&scene_, 2);
    const std::string& text = renderer_.FrameText();
    // Draw lines are indented by two spaces and detail lines by four, so this finds the first
    // detail line, and the + 1 skips the line break before it. As there is a single draw, the rest
    // of the text is all detail. If no such line were found, the sum would wrap to 0 and the whole
    // text would be compared, and so shown in the failure.
    const std::string detail = text.substr(text.find("\n    ") + 1);
    EXPECT_EQ(detail,
              "    uv (0.00, 0.00) (0.00, 1.00) (1.00, 0.00) (1.00, 1.00)\n"
              "    colors (1.00, 1.00, 1.00, 0.50) (1.00, 1.00, 1.00, 0.50) (1.00, 1.00, 1.00, "
              "0.50) (1.00, 1.00, 1.00, 0.50)\n"
              "    verts (640.00, 260.00) (640.00, 460.00) (840.00, 260.00) (840.00, 460.00)\n"
              "    _TintColor (1.00, 0.50, 0.25, 0.12)\n");
}

// Asking for material() gives the renderer a copy of its own, which from then on is its
// sharedMaterial() too. Changes to that copy must reach neither the original nor the other sprite
// that uses it, and a renderer without a material has nothing to copy and gives null.
TEST_F(NullRendererTest, InstanceMaterialIsTheRenderersOwn) {
    auto shared = MakeMaterial("ground", "Unlit/Texture", -1, "terrainsheet");
    auto a = MakeSprite("A", nullptr, Vector3::zero, 0, shared);
    auto b = MakeSprite("B", nullptr, Vector3::zero, 0, shared);
    auto ra = a->GetComponent<MeshRenderer>();
    auto own = ra->material();
    EXPECT_EQ(own, ra->material());  // made once
    EXPECT_EQ("ground (Instance)", own->name);
    own->SetRenderQueue(0);
    own->SetColor(Color(0.75f, 0.75f, 0.75f, 1));
    EXPECT_EQ(2000, shared->renderQueue());
    EXPECT_TRUE(shared->color() == Color::white);
    EXPECT_EQ(shared, b->GetComponent<MeshRenderer>()->sharedMaterial());
    EXPECT_EQ(own, ra->sharedMaterial());
    EXPECT_EQ(nullptr, scene_.CreateObject("bare")->AddComponent<MeshRenderer>()->material());
}

// Sounds are known by the number given to Start. Stopping one ends it but takes nothing from
// startCount, which counts starts and not what still sounds, so it stays 2.
TEST(NullAudioOutputTest, RecordsWhatWouldSound) {
    NullAudioOutput audio;
    audio.Start(1, "Sound/click", 0.5f, 1, false);
    audio.Start(2, "Music/town", 1, 1, true);
    audio.Stop(1);
    EXPECT_FALSE(audio.IsSounding(1));
    EXPECT_TRUE(audio.IsSounding(2));
    EXPECT_EQ(2, audio.startCount());
    EXPECT_EQ(
        (std::vector<std::string>{"start 1 \"Sound/click\" volume 0.50 pitch 1.00 once",
                                  "start 2 \"Music/town\" volume 1.00 pitch 1.00 loop", "stop 1"}),
        audio.Log());
}

}  // namespace
}  // namespace town::platform
