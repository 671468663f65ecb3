// The OpenGL renderer's rules on tiny scenes, read back as pixels: queue order, blending,
// viewports and clears per camera, render textures, culling masks, texture versions, batching,
// skinned meshes drawn as their bones pose them, the GUI tint shader and the magenta stand-in for
// a texture without pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../engine/SkinnedLegRig.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "support/LogCapture.h"

namespace town::platform {
namespace {

constexpr int kSide = 64;

class GlRendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context_ = OffscreenContext::Create(contextError_).release(); }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }

    void SetUp() override {
        if (!context_) GTEST_SKIP() << "no off-screen OpenGL here: " << contextError_;
        Screen::SetResolution(kSide, kSide);
        renderer_ = std::make_unique<GlRenderer>();
        FrameRenderer::SetRenderer(renderer_.get());
    }
    void TearDown() override {
        if (!context_) return;
        EXPECT_EQ(renderer_->errorCount(), 0);
        FrameRenderer::SetRenderer(nullptr);
        renderer_.reset();
        Screen::Reset();
    }

    // An orthographic camera ten units high at z = -10 looking along +z.
    Camera& MakeCamera(const std::string& name, float depth, int32_t mask, Color clear) {
        auto object = scene_.CreateObject(name);
        object->transform().SetPosition(Vector3(0, 0, -10));
        auto camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->depth = depth;
        camera->cullingMask = mask;
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = 50;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = clear;
        return *camera;
    }

    // A square from (x0, y0) to (x1, y1) at depth z, uv 0..1 over it.
    SceneObject& MakeQuad(const std::string& name, float x0, float y0, float x1, float y1, float z,
                          std::shared_ptr<Material> material, int layer = 0) {
        auto object = scene_.CreateObject(name);
        object->transform().SetPosition(Vector3(0, 0, z));
        object->SetLayer(layer);
        auto mesh = object->AddComponent<MeshFilter>()->mesh();
        mesh->SetVertices(std::vector<Vector3>{{x0, y0, 0}, {x0, y1, 0}, {x1, y0, 0}, {x1, y1, 0}});
        mesh->SetUV(std::vector<Vector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}});
        mesh->SetTriangles(std::vector<int32_t>{0, 1, 2, 2, 1, 3});
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        objects_.push_back(object);
        return *object;
    }

    static std::shared_ptr<Material> MakeMaterial(Color color, int32_t queue = -1,
                                                  std::shared_ptr<Texture> texture = nullptr) {
        auto m = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
        m->SetColor(color);
        m->SetRenderQueue(queue);
        if (texture) m->SetMainTexture(std::move(texture));
        return m;
    }

    void Render() { FrameRenderer::RenderFrame(&scene_, ++frame_); }

    // The screen pixel at (x, y), origin bottom left.
    Color32 Pixel(int x, int y) {
        if (pixels_.empty()) pixels_ = renderer_->ReadScreen();
        return pixels_[size_t(y) * kSide + size_t(x)];
    }
    void RenderAndRead() {
        Render();
        pixels_ = renderer_->ReadScreen();
    }

    static void ExpectNear(Color32 actual, Color32 expected, const std::string& where) {
        const int d = 3;
        EXPECT_TRUE(std::abs(actual.r - expected.r) <= d && std::abs(actual.g - expected.g) <= d &&
                    std::abs(actual.b - expected.b) <= d)
            << where << ": got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
            << " expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
    }

    static inline OffscreenContext* context_ = nullptr;
    static inline std::string contextError_;
    test::LogCapture log_;
    SceneGraph scene_;
    std::vector<SceneObjectPtr> objects_;
    std::unique_ptr<GlRenderer> renderer_;
    std::vector<Color32> pixels_;
    int64_t frame_ = 0;
};

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255), kMagenta(255, 0, 255, 255);

TEST_F(GlRendererTest, HigherQueuesDrawLaterWhateverTheirDistance) {
    MakeCamera("Camera", 0, -1, Color::black);
    // Transparent queues write no depth: the far quad of the later queue covers the near one.
    MakeQuad("near", -5, -5, 5, 5, 0, MakeMaterial(Color::green, 3000));
    MakeQuad("far", -5, -5, 0, 5, 5, MakeMaterial(Color::red, 3100));
    // Opaque ones keep depth: the near quad of the earlier queue hides the far one.
    MakeQuad("front", -5, -5, 5, 0, -1, MakeMaterial(Color::blue, 2000));
    MakeQuad("back", -5, -5, 5, 0, 1, MakeMaterial(Color::white, 2400));
    RenderAndRead();
    ExpectNear(Pixel(16, 48), kRed, "far quad of the later queue");
    ExpectNear(Pixel(48, 48), kGreen, "near quad alone");
    ExpectNear(Pixel(16, 16), kBlue, "opaque quad in front");
}

TEST_F(GlRendererTest, TransparentQueuesBlendByAlpha) {
    MakeCamera("Camera", 0, -1, Color::black);
    MakeQuad("ground", -5, -5, 5, 5, 1, MakeMaterial(Color::white));
    MakeQuad("glass", -5, -5, 0, 5, 0, MakeMaterial(Color(1, 0, 0, 0.5f), 3000));
    // An opaque queue ignores alpha.
    MakeQuad("paint", 0, -5, 5, 5, 0, MakeMaterial(Color(0, 0, 1, 0.5f), 2000));
    RenderAndRead();
    ExpectNear(Pixel(16, 32), Color32(255, 128, 128, 255), "half red over white");
    ExpectNear(Pixel(48, 32), kBlue, "opaque half alpha");
}

// The toolkit gives every sprite vertex colour (1, 1, 1, 0.5): the GUI tint shader doubles it
// with "_TintColor" (grey half when unset); every other shader takes "_Color" and no tint.
TEST_F(GlRendererTest, TheGuiTintShaderDoublesVertexColourTimesTint) {
    struct Case {
        const char* shader;
        std::optional<Color> tintColor;
        Color32 seen;  // a white sprite over black
    };
    const Case cases[] = {
        {"GUI/Transparent Tint", Color(1, 1, 1, 1), kWhite},
        {"GUI/Transparent Tint", Color(0.25f, 0.5f, 0.5f, 1), Color32(128, 255, 255, 255)},
        {"GUI/Transparent Tint", Color(0.5f, 0.5f, 0.5f, 0.5f), Color32(128, 128, 128, 255)},
        {"GUI/Transparent Tint", std::nullopt, Color32(128, 128, 128, 255)},
        {"Unlit/Transparent", Color(1, 1, 1, 1), Color32(128, 128, 128, 255)},
        {"Unlit/Transparent", std::nullopt, Color32(128, 128, 128, 255)},
    };
    MakeCamera("Camera", 0, -1, Color::black);
    SceneObject& sprite = MakeQuad("sprite", -5, -5, 5, 5, 0, nullptr);
    const std::vector<Color> half(4, Color(1, 1, 1, 0.5f));
    sprite.GetComponent<MeshFilter>()->mesh()->SetColors(half);
    for (const Case& c : cases) {
        auto material = std::make_shared<Material>(Shader::Find(c.shader));
        material->SetRenderQueue(3000);
        if (c.tintColor) material->SetColor("_TintColor", *c.tintColor);
        sprite.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        RenderAndRead();
        ExpectNear(Pixel(32, 32), c.seen, c.shader);
    }
}

TEST_F(GlRendererTest, EachCameraClearsAndDrawsItsOwnViewport) {
    struct Case {
        CameraClearFlags flags;
        Color32 right;  // the right camera's half after it ran over the left camera's picture
    };
    const Case cases[] = {{CameraClearFlags::SolidColor, kBlue},
                          {CameraClearFlags::Skybox, kBlue},
                          {CameraClearFlags::Depth, kRed},
                          {CameraClearFlags::Nothing, kRed}};
    // The full screen in red first, then the right half's camera.
    MakeCamera("Full", 0, -1, Color::red);
    Camera& right = MakeCamera("Right", 1, -1, Color::blue);
    right.rect = Rect(0.5f, 0, 0.5f, 1);
    for (const Case& c : cases) {
        right.clearFlags = c.flags;
        RenderAndRead();
        ExpectNear(Pixel(10, 32), kRed, "left half");
        ExpectNear(Pixel(54, 32), c.right, "right half");
    }
}

TEST_F(GlRendererTest, ARenderTextureIsDrawnIntoThenSampled) {
    auto target = std::make_shared<RenderTexture>(16, 16, 24);
    target->name = "mirror";
    target->filterMode = FilterMode::Point;
    Camera& offscreen = MakeCamera("Mirror", -1, 1 << 1, Color::blue);
    offscreen.targetTexture = target;
    // On the texture: the left half red, drawn on layer 1 only.
    MakeQuad("left", -5, -5, 0, 5, 0, MakeMaterial(Color::red), 1);
    MakeCamera("Screen", 0, 1 << 0, Color::black);
    // On the screen: the texture over the whole view.
    MakeQuad("mirror", -5, -5, 5, 5, 0, MakeMaterial(Color::white, -1, target));
    RenderAndRead();
    EXPECT_TRUE(target->hasContents());
    ExpectNear(Pixel(16, 32), kRed, "sampled left half");
    ExpectNear(Pixel(48, 32), kBlue, "sampled clear colour");
}

TEST_F(GlRendererTest, ATextureNoCameraDrewYetIsMadeWithoutTakingOverThePass) {
    // Made on the device by the first draw that samples it, halfway through the pass: the
    // glass drawn after it still lands on the screen, once, frame after frame.
    auto frozen = std::make_shared<RenderTexture>(16, 16, 24);
    ASSERT_TRUE(frozen->Create());
    MakeCamera("Screen", 0, -1, Color::black);
    MakeQuad("frozen", -5, -5, 5, 5, 1, MakeMaterial(Color::white, 2000, frozen));
    MakeQuad("glass", -5, -5, 5, 5, 0, MakeMaterial(Color(1, 1, 1, 0.5f), 3000));
    for (int frame = 1; frame <= 2; ++frame) {
        RenderAndRead();
        ExpectNear(Pixel(32, 32), Color32(128, 128, 128, 255),
                   "half white over the empty texture, frame " + std::to_string(frame));
    }
}

TEST_F(GlRendererTest, TheCullingMaskLeavesAnItemOut) {
    MakeCamera("Camera", 0, ~(1 << 3), Color::black);
    MakeQuad("seen", -5, -5, 0, 5, 0, MakeMaterial(Color::green), 0);
    MakeQuad("hidden", 0, -5, 5, 5, 0, MakeMaterial(Color::red), 3);
    RenderAndRead();
    ExpectNear(Pixel(16, 32), kGreen, "layer 0");
    ExpectNear(Pixel(48, 32), kBlack, "layer 3 left out");
}

TEST_F(GlRendererTest, TexturesFollowTheirVersionAndAMissingOneIsMagenta) {
    MakeCamera("Camera", 0, -1, Color::black);
    auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    texture->name = "paint";
    for (int i = 0; i < 4; ++i) texture->SetPixel(i % 2, i / 2, Color::green);
    texture->Apply(false, true);  // only the device copy is left
    MakeQuad("painted", -5, -5, 0, 5, 0, MakeMaterial(Color::white, -1, texture));
    auto empty = std::make_shared<Texture2D>(0, 0);
    empty->name = "nothing";
    MakeQuad("missing", 0, -5, 5, 5, 0, MakeMaterial(Color::white, -1, empty));
    RenderAndRead();
    ExpectNear(Pixel(16, 32), kGreen, "uploaded texture");
    ExpectNear(Pixel(48, 32), kMagenta, "texture without pixels");
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "GlRenderer: texture 'nothing' has no pixels; drawn magenta"));

    // New pixels reach the device with the next Apply, not before.
    auto changing = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    changing->SetPixel(0, 0, Color::red);
    objects_[0]->GetComponent<MeshRenderer>()->SetSharedMaterial(
        MakeMaterial(Color::white, -1, changing));
    RenderAndRead();
    ExpectNear(Pixel(16, 32), kRed, "first upload");
    changing->SetPixel(0, 0, Color::blue);
    RenderAndRead();
    ExpectNear(Pixel(16, 32), kRed, "changed but not applied");
    changing->Apply();
    RenderAndRead();
    ExpectNear(Pixel(16, 32), kBlue, "applied");
}

TEST_F(GlRendererTest, NeighboursSharingAMaterialAreOneDrawCall) {
    MakeCamera("Camera", 0, -1, Color::black);
    auto shared = MakeMaterial(Color::green, 3000);
    auto other = MakeMaterial(Color::red, 3000);
    // Back to front: a, b share, c differs, d shares again with a and b.
    MakeQuad("a", -5, -5, -3, 5, 4, shared);
    MakeQuad("b", -3, -5, -1, 5, 3, shared);
    MakeQuad("c", -1, -5, 1, 5, 2, other);
    MakeQuad("d", 1, -5, 3, 5, 1, shared);
    RenderAndRead();
    EXPECT_EQ(renderer_->frameItems(), 4);
    EXPECT_EQ(renderer_->frameDrawCalls(), 3);
    ExpectNear(Pixel(4, 32), kGreen, "a");
    ExpectNear(Pixel(32, 32), kRed, "c");
    ExpectNear(Pixel(45, 32), kGreen, "d");
    renderer_->SetBatching(false);
    RenderAndRead();
    EXPECT_EQ(renderer_->frameDrawCalls(), 4);
}

TEST_F(GlRendererTest, ImmediateTexturesLandInPixelRectanglesUpright) {
    auto texture = std::make_shared<Texture2D>(1, 2, TextureFormat::RGBA32, false);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, Color::red);   // bottom row
    texture->SetPixel(0, 1, Color::blue);  // top row
    Render();
    // GUI coordinates: rows counted down from the top.
    Graphics::SetRenderTarget(nullptr);
    Graphics::LoadPixelMatrix(0, kSide, kSide, 0);
    Graphics::DrawTexture(Rect(0, 0, 32, 64), *texture);
    pixels_ = renderer_->ReadScreen();
    ExpectNear(Pixel(16, 48), kBlue, "top of the image at the top");
    ExpectNear(Pixel(16, 16), kRed, "bottom of the image at the bottom");
    ExpectNear(Pixel(48, 16), kBlack, "outside the rectangle");
}

TEST_F(GlRendererTest, ABrokenShaderIsRefusedWithTheCompilersText) {
    std::string error;
    EXPECT_EQ(GlProgram::Build("#version 330 core\nvoid main() { nonsense; }\n",
                               "#version 330 core\nvoid main() {}\n", error),
              0u);
    EXPECT_NE(error.find("vertex shader: "), std::string::npos) << error;
}

TEST_F(GlRendererTest, ASkinnedMeshIsDrawnAsItsBonesPoseIt) {
    MakeCamera("Camera", 0, -1, Color::black);
    auto rig = testing_rig::SkinnedLegRig::Make(scene_);
    rig.skin->SetSharedMaterial(MakeMaterial(Color::green));
    rig.animation->AddClip(testing_rig::SkinnedLegRig::Walk(), "walk");
    // Pixels are 10/64 world units; the left leg hangs over x -1.5..-0.5 from y 0 to -4.
    RenderAndRead();
    ExpectNear(Pixel(25, 8), kGreen, "bind pose: left foot at y -3.75");
    ExpectNear(Pixel(38, 8), kGreen, "bind pose: right foot");

    // At 0.25 s of the walk the legs swing 30 degrees towards and away from the camera, so each
    // foot rises to y -3.46 on screen.
    auto state = rig.animation->GetState("walk");
    state->enabled = true;
    state->weight = 1.0f;
    state->SetTime(0.25);
    rig.animation->Sample();
    RenderAndRead();
    ExpectNear(Pixel(25, 8), kBlack, "walk: below the left foot");
    ExpectNear(Pixel(38, 8), kBlack, "walk: below the right foot");
    ExpectNear(Pixel(25, 12), kGreen, "walk: the left shin");

    // Turned a quarter about the view axis, the left leg points right from its hip.
    rig.legLeft->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    RenderAndRead();
    ExpectNear(Pixel(44, 32), kGreen, "raised leg at x 2");
    ExpectNear(Pixel(25, 19), kBlack, "where the leg hung");

    // The null renderer writes the bounds of the same pose, and the pixels end at them: the
    // raised leg at x 3, the hanging one at y -4.
    rig.legRight->transform().SetLocalRotation(Quaternion::identity);
    RenderAndRead();
    ExpectNear(Pixel(50, 32), kGreen, "just left of x 3");
    ExpectNear(Pixel(52, 32), kBlack, "just right of x 3");
    ExpectNear(Pixel(38, 6), kGreen, "just above y -4");
    ExpectNear(Pixel(38, 5), kBlack, "just below y -4");
    NullRenderer recorder(true);
    FrameRenderer::SetRenderer(&recorder);
    Render();
    FrameRenderer::SetRenderer(renderer_.get());
    EXPECT_NE(
        recorder.FrameText().find("skinned bounds min (-1.00, -4.00, 0.00) max (3.00, 0.50, 0.00)"),
        std::string::npos)
        << recorder.FrameText();
}

// Counts the pixels of one colour on the screen last read.
int CountNear(const std::vector<Color32>& pixels, Color32 colour) {
    int n = 0;
    for (Color32 p : pixels) {
        if (std::abs(p.r - colour.r) <= 3 && std::abs(p.g - colour.g) <= 3 &&
            std::abs(p.b - colour.b) <= 3)
            ++n;
    }
    return n;
}

TEST_F(GlRendererTest, AScaledSkinnedMeshCoversProportionallyMorePixels) {
    MakeCamera("Camera", 0, -1, Color::black);
    auto rig = testing_rig::SkinnedLegRig::Make(scene_);
    rig.skin->SetSharedMaterial(MakeMaterial(Color::green));
    RenderAndRead();
    const int plain = CountNear(pixels_, kGreen);
    ASSERT_GT(plain, 0);

    // Half the size on both axes: a quarter of the pixels, and the bounds, the null renderer's
    // record and the pixels agree on the feet at y -2.
    rig.doll->transform().SetLocalScale(Vector3(0.5f, 0.5f, 1));
    RenderAndRead();
    const int half = CountNear(pixels_, kGreen);
    EXPECT_NEAR(double(half) / plain, 0.25, 0.05) << plain << " then " << half;
    ExpectNear(Pixel(28, 20), kGreen, "left foot just above y -2");
    ExpectNear(Pixel(28, 18), kBlack, "below the scaled left foot");
    std::optional<Bounds> bounds = rig.skin->WorldBounds();
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->min().y, -2.0f, 1e-4f);
    EXPECT_NEAR(bounds->max().x, 0.75f, 1e-4f);
    NullRenderer recorder(true);
    FrameRenderer::SetRenderer(&recorder);
    Render();
    FrameRenderer::SetRenderer(renderer_.get());
    EXPECT_NE(
        recorder.FrameText().find("skinned bounds min (-0.75, -2.00, 0.00) max (0.75, 0.00, 0.00)"),
        std::string::npos)
        << recorder.FrameText();
}

}  // namespace
}  // namespace town::platform
