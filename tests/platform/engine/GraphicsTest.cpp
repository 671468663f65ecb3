// Immediate drawing into render textures, cameras with targets, and the primitives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/MeshCollider.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Primitive.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "support/LogCapture.h"

namespace town::platform {
namespace {

// Checks what reaches the drawing backend by way of a NullRenderer that records calls. The fixture
// installs it in the process-wide FrameRenderer with a 1280 x 720 screen, so Graphics calls land
// in its immediate log, and a camera's Render in its frame text and draw count. The render target,
// renderer, texture limit and screen size are shared by the whole process, so TearDown puts them
// back, the target first, while the renderer is still installed.
class GraphicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetResolution(1280, 720);
        FrameRenderer::SetRenderer(&renderer_);
    }
    void TearDown() override {
        Graphics::SetRenderTarget(nullptr);
        FrameRenderer::SetRenderer(nullptr);
        // The size limit is static and the camera test lowers it to 64; left so, later tests could
        // not make larger render textures.
        RenderTexture::ResetDevice();
        Screen::Reset();
    }

    SceneGraph scene_;
    NullRenderer renderer_{true};
};

TEST_F(GraphicsTest, DrawingIntoARenderTexture) {
    RenderTexture buffer(256, 256, 24, RenderTextureFormat::ARGB32, RenderTextureReadWrite::Linear);
    buffer.name = "buffer";
    Texture2D icon(32, 16);
    icon.name = "icon";
    ASSERT_TRUE(Graphics::SetRenderTarget(&buffer));
    EXPECT_TRUE(buffer.IsCreated());  // made on first use
    Graphics::Clear(true, true, Color::white);
    Graphics::PushMatrix();
    // Bottom 256 and top 0 make y grow downward, so the icon's rectangle is measured from the top
    // left corner.
    Graphics::LoadPixelMatrix(0, 256, 256, 0);
    Graphics::DrawTexture(Rect(64, 0, 32, 16), icon);
    // Going back to the pushed matrix is recorded too: it is the second "pixels" entry, which
    // comes before the return to the screen.
    Graphics::PopMatrix();
    Graphics::SetRenderTarget(nullptr);
    EXPECT_EQ((std::vector<std::string>{
                  "target \"buffer\"", "clear depth color RGBA(1.000, 1.000, 1.000, 1.000)",
                  "pixels 0.00 256.00 256.00 0.00", "texture \"icon\" (64.00, 0.00, 32.00, 16.00)",
                  "pixels 0.00 1.00 0.00 1.00", "target screen"}),
              renderer_.ImmediateLog());
    EXPECT_EQ(1, renderer_.textureDrawCount());

    // A target that cannot be made is refused and the old one stays.
    test::LogCapture log;
    RenderTexture huge(100000, 16, 0);
    EXPECT_FALSE(Graphics::SetRenderTarget(&huge));
    EXPECT_EQ(nullptr, Graphics::renderTarget());
}

TEST_F(GraphicsTest, CameraDrawsIntoItsTargetTexture) {
    auto subject = Primitive::Create(PrimitiveType::Quad);
    subject->SetLayer(21);
    auto rig = scene_.CreateObject("ULRenderTextureCameraRig");
    rig->transform().SetPosition(Vector3(0, 0, -7));
    auto camera = rig->AddComponent<Camera>();
    // A disabled camera is still drawn by an explicit Render call, which is what this test relies
    // on.
    camera->SetEnabled(false);
    camera->cullingMask = 1 << 21;
    camera->targetTexture = std::make_shared<RenderTexture>(256, 128, 24);
    camera->targetTexture->name = "RenderTexture0";
    EXPECT_EQ(Rect(0, 0, 256, 128), camera->pixelRect());  // the texture's size, not the screen's
    EXPECT_FLOAT_EQ(2.0f, camera->aspect());

    renderer_.BeginFrame(1, 1280, 720);
    camera->Render();
    renderer_.EndFrame();
    EXPECT_EQ(1, renderer_.frameDrawCount());
    EXPECT_NE(std::string::npos, renderer_.FrameText().find("target \"RenderTexture0\""));

    // A target the device cannot make: nothing is drawn.
    test::LogCapture log;
    // The limit must be lowered before the camera renders, as the texture is made on first use;
    // 256 is then over 64.
    RenderTexture::SetMaxTextureSize(64);
    camera->targetTexture = std::make_shared<RenderTexture>(256, 256, 24);
    renderer_.BeginFrame(2, 1280, 720);
    camera->Render();
    renderer_.EndFrame();
    EXPECT_EQ(0, renderer_.frameDrawCount());
}

TEST_F(GraphicsTest, PrimitivesCarryMeshRendererAndCollider) {
    auto plane = Primitive::Create(PrimitiveType::Plane);
    EXPECT_EQ("Plane", plane->name());
    ASSERT_NE(nullptr, plane->GetComponent<MeshRenderer>());
    auto collider = plane->GetComponent<MeshCollider>();
    ASSERT_NE(nullptr, collider);
    RaycastHit hit;
    // The plane spans -5 to 5 in x and z, so this point gives u = (4.9 + 5) / 10 = 0.99 and v =
    // (-4.9 + 5) / 10 = 0.01. The ray further down at x = 5.1 just misses the edge.
    ASSERT_TRUE(collider->Raycast(Ray(Vector3(4.9f, 10, -4.9f), Vector3::down), hit, 100));
    EXPECT_FLOAT_EQ(10.0f, hit.distance);
    EXPECT_TRUE(hit.normal == Vector3::up);
    EXPECT_NEAR(0.99f, hit.textureCoord.x, 1e-5f);
    EXPECT_NEAR(0.01f, hit.textureCoord.y, 1e-5f);
    EXPECT_FALSE(collider->Raycast(Ray(Vector3(5.1f, 10, 0), Vector3::down), hit, 100));
    auto renderer = plane->GetComponent<MeshRenderer>();
    EXPECT_TRUE(renderer->bounds().size() == Vector3(10, 0, 10));
}

}  // namespace
}  // namespace town::platform
