// The frozen screen buffer: the texture's size and settings, the single render per freeze, the
// quad before the GUI camera and what turning it off gives back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "foundation/CommonUtils.h"
#include "gui/toolkit/GUIMainView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

using Lod = CommonUtils::LevelOfDetail;
using platform::Vector2;
using platform::Vector3;

// Keeps the target and clear colour of every camera pass, so a test sees each render, where it
// went and what it cleared to.
class TargetLog : public platform::NullRenderer {
  public:
    // Each call adds one entry to both vectors, so the same index in targets and clears belongs to
    // the same pass, and the size of either is the number of renders so far.
    void BeginCamera(const platform::RenderCameraInfo& camera) override {
        targets.push_back(camera.target);
        clears.push_back(camera.backgroundColor);
    }
    // The pointers serve for identity checks only, so a test has to hold the texture itself while
    // it compares.
    std::vector<const platform::RenderTexture*> targets;
    std::vector<platform::Color> clears;
};

// Sets process-wide state to known values before each test and puts it back afterwards: the screen
// size, the detail level, the frame renderer and the camera's static texture and quad would
// otherwise carry over into the next test.
class KXCameraScreenBufferTest : public EngineFixture {
  protected:
    void SetUp() override {
        CirrantDebug::EnableLogToConsole(true);
        // The expected texture sizes and the projected quad corners below are worked out from this
        // resolution.
        platform::Screen::SetResolution(1280, 720);
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(Lod::High);
        // The buffer's objects are class-wide: each test starts without them.
        KXCamera::screenRenderTexture.reset();
        KXCamera::fullScreenQuad.reset();
        // The renderer is passed by address and is a member of the fixture, so TearDown has to
        // unset it before the fixture is destroyed.
        platform::FrameRenderer::SetRenderer(&renderer_);
        worldCamera_ =
            platform::SceneObject::Create("world camera")->AddComponent<platform::Camera>();
        guiCamera_ = GUIMainView::GetInstance()->Cam();
    }
    // The renderer is detached first, so nothing can draw into the log during the rest of the
    // cleanup. The base class comes last, after the statics have let go of their engine objects.
    void TearDown() override {
        platform::FrameRenderer::SetRenderer(nullptr);
        KXCamera::screenRenderTexture.reset();
        KXCamera::fullScreenQuad.reset();
        CommonUtils::ResetState();
        platform::Screen::Reset();
        CirrantDebug::Reset();
        EngineFixture::TearDown();
    }
    // Picks the messages that start with "Cirrant: " out of the info log, in order, and cuts off
    // those 9 characters: "Cirrant: StopCamera" becomes "StopCamera". Calling rfind with position
    // 0 matches at the very start only, so a message with the prefix further in is left out.
    std::vector<std::string> CameraLines() {
        std::vector<std::string> lines;
        for (const std::string& text : logs().Texts(platform::LogLevel::Info))
            if (text.rfind("Cirrant: ", 0) == 0) lines.push_back(text.substr(9));
        return lines;
    }

    TargetLog renderer_;
    std::shared_ptr<platform::Camera> worldCamera_;
    platform::Camera* guiCamera_ = nullptr;
};

TEST_F(KXCameraScreenBufferTest, TheTextureIsHalvedOnLowDetailOnly) {
    // At 1280x720, Low gives 1280 / 2 = 640 by 720 / 2 = 360, while Standard and High keep the
    // full size.
    const struct {
        Lod lod;
        int32_t width;
        int32_t height;
    } cases[] = {
        {Lod::Low, 640, 360},
        {Lod::Standard, 1280, 720},
        {Lod::High, 1280, 720},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CommonUtils::LevelName(c.lod));
        // The level has to be set before the texture is created, because the size is chosen at
        // creation.
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(c.lod);
        std::shared_ptr<platform::RenderTexture> texture = KXCamera::CreateScreenRenderTexture();
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        // From here on the expected values are the same for each level: detail changes the size
        // and nothing else.
        EXPECT_EQ(texture->depth(), 24);
        EXPECT_EQ(texture->format(), platform::RenderTextureFormat::Default);
        EXPECT_EQ(texture->readWrite(), platform::RenderTextureReadWrite::Default);
        EXPECT_EQ(texture->wrapMode, platform::TextureWrapMode::Clamp);
        EXPECT_EQ(texture->filterMode, platform::FilterMode::Bilinear);
        EXPECT_EQ(texture->anisoLevel, 0);
    }
}

// The second freeze comes without a turn-off in between, so it has to reuse what the first one
// made and still take a fresh picture.
TEST_F(KXCameraScreenBufferTest, EachFreezeRendersOnceIntoTheOneTextureShownOnTheOneQuad) {
    KXCamera camera(worldCamera_.get());
    camera.TurnOnScreenBuffer();
    // These copies keep the first texture and quad alive, so a replacement could not land at the
    // same address and pass the identity checks below.
    const std::shared_ptr<platform::RenderTexture> texture = KXCamera::screenRenderTexture;
    const platform::SceneObjectPtr quad = KXCamera::fullScreenQuad;
    ASSERT_TRUE(texture && quad);
    camera.TurnOnScreenBuffer(12.5f);

    // Two freezes give exactly two passes, both into the shared texture.
    EXPECT_EQ(renderer_.targets,
              (std::vector<const platform::RenderTexture*>{texture.get(), texture.get()}));
    EXPECT_EQ(KXCamera::screenRenderTexture, texture);
    EXPECT_EQ(KXCamera::fullScreenQuad, quad);
    // A second quad made by the second freeze would raise this count to 2.
    EXPECT_EQ(guiCamera_->sceneObject()->childCount(), 1);
    EXPECT_TRUE(texture->hasContents());
    EXPECT_EQ(worldCamera_->targetTexture, texture);
    // With the camera disabled, ordinary frames do not draw over the frozen picture.
    EXPECT_FALSE(worldCamera_->enabled());
    EXPECT_TRUE(camera.ScreenBufferOn());
    EXPECT_EQ(camera.state, camera.states.at(KXCamera::State::Paused));

    EXPECT_EQ(quad->name(), "FullScreenQuad");
    EXPECT_EQ(quad->layer(), platform::LayerMask::NameToLayer("__GUI__"));
    EXPECT_EQ(quad->parentObject(), guiCamera_->sceneObject());
    EXPECT_TRUE(quad->activeSelf());
    // The depth is the argument of the second call, which shows that a reused quad is moved to the
    // new distance.
    EXPECT_EQ(quad->transform().localPosition(), Vector3(0.0f, 0.0f, 12.5f));

    // The orthographic size is half the height of the view, and times the aspect it is half the
    // width. With a size of 1 at 16:9 the quad would reach from -1.78 to 1.78 across and from -1
    // to 1 up.
    const float s = guiCamera_->orthographicSize;
    const float a = guiCamera_->aspect();
    const platform::Mesh& mesh = *quad->GetComponent<platform::MeshFilter>()->sharedMesh();
    // The corners run lower left, upper left, lower right, upper right, and the texture
    // coordinates follow the same order, so the picture is neither flipped nor turned.
    EXPECT_EQ(mesh.vertices(),
              (std::vector<Vector3>{
                  {-a * s, -s, 0.0f}, {-a * s, s, 0.0f}, {a * s, -s, 0.0f}, {a * s, s, 0.0f}}));
    EXPECT_EQ(mesh.uv(),
              (std::vector<Vector2>{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}}));
    // The two triangles share the edge from upper left to lower right and wind the same way, so
    // both face the same side.
    EXPECT_EQ(mesh.triangles(), (std::vector<int32_t>{0, 1, 2, 2, 1, 3}));
    auto quadRenderer = quad->GetComponent<platform::MeshRenderer>();
    EXPECT_FALSE(quadRenderer->castShadows);
    EXPECT_FALSE(quadRenderer->receiveShadows);
    std::shared_ptr<platform::Material> material = quadRenderer->sharedMaterial();
    EXPECT_EQ(material->name, "FullScreenQuad_Mat");
    EXPECT_EQ(material->shaderName(), "Mobile/Unlit (Supports Lightmap)");
    // The material shows the very texture the camera renders into, so a new freeze appears without
    // any copy.
    EXPECT_EQ(material->GetTexture(platform::Material::kMainTex), texture);
}

// The picture is drawn on an opaque quad; a see-through sky left in it would show the black
// behind the quad. The camera's own colour is left as it was.
TEST_F(KXCameraScreenBufferTest, TheFrozenPictureIsClearedOpaque) {
    // The alpha starts at 0, so the 1 expected in the recorded clear colour can only come from the
    // freeze.
    const platform::Color sky(0.19f, 0.3f, 0.47f, 0.0f);
    worldCamera_->backgroundColor = sky;
    KXCamera camera(worldCamera_.get());
    camera.TurnOnScreenBuffer();
    ASSERT_EQ(renderer_.clears.size(), 1u);
    EXPECT_EQ(renderer_.clears[0], platform::Color(sky.r, sky.g, sky.b, 1.0f));
    EXPECT_EQ(worldCamera_->backgroundColor, sky);
}

TEST_F(KXCameraScreenBufferTest, AQuadMadeBeforeTheGuiViewStartedCoversTheWholeScreen) {
    // The GUI view was made on demand this frame and has not started yet, as when a dialog
    // freezes the town the moment it opens.
    KXCamera camera(worldCamera_.get());
    camera.TurnOnScreenBuffer();
    // The frame has to run after the freeze: the quad is sized first, the GUI view starts
    // afterwards, and the quad must still fit.
    RunFrames(1);
    const platform::Mesh& mesh =
        *KXCamera::fullScreenQuad->GetComponent<platform::MeshFilter>()->sharedMesh();
    const platform::Transform& place = KXCamera::fullScreenQuad->transform();
    // Vertices 0 and 3 are opposite corners, lower left and upper right, so together they fix the
    // whole rectangle. Each goes from the quad's space to the world and then to pixels.
    const Vector3 low = guiCamera_->WorldToScreenPoint(place.TransformPoint(mesh.vertices()[0]));
    const Vector3 high = guiCamera_->WorldToScreenPoint(place.TransformPoint(mesh.vertices()[3]));
    EXPECT_NEAR(low.x, 0.0f, 0.5f);
    EXPECT_NEAR(low.y, 0.0f, 0.5f);
    EXPECT_NEAR(high.x, 1280.0f, 0.5f);
    EXPECT_NEAR(high.y, 720.0f, 0.5f);
}

TEST_F(KXCameraScreenBufferTest, TurnedOffTheCameraDrawsToTheScreenAtRestAndTheNextFreezeWorks) {
    KXCamera camera(worldCamera_.get());
    camera.StartCamera();
    // A drag is under way before the freeze, so ending at rest below proves that turning the
    // buffer off does not resume the earlier state.
    camera.ChangeState(KXCamera::State::Dragging);
    ASSERT_EQ(camera.state, camera.states.at(KXCamera::State::Dragging));
    camera.TurnOnScreenBuffer();
    camera.TurnOffScreenBuffer();

    // Turning the buffer off frees what the texture holds but keeps the object, so the next freeze
    // can fill the same one.
    const std::shared_ptr<platform::RenderTexture> texture = KXCamera::screenRenderTexture;
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_FALSE(texture->hasContents());
    EXPECT_TRUE(worldCamera_->enabled());
    EXPECT_EQ(worldCamera_->targetTexture, nullptr);
    EXPECT_FALSE(KXCamera::fullScreenQuad->activeSelf());
    EXPECT_FALSE(camera.ScreenBufferOn());
    EXPECT_EQ(camera.state, camera.states.at(KXCamera::State::AtRest));

    // The released texture is made again before the next single render.
    camera.TurnOnScreenBuffer();
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_TRUE(texture->hasContents());
    EXPECT_TRUE(KXCamera::fullScreenQuad->activeSelf());
    // One pass for each freeze; turning the buffer off renders nothing.
    EXPECT_EQ(renderer_.targets.size(), 2u);
    EXPECT_EQ(CameraLines(),
              (std::vector<std::string>{"StartCamera", "TurnOnScreenBuffer: 18", "StopCamera",
                                        "StartCamera", "ScreenBufferOn: True",
                                        "TurnOnScreenBuffer: 18", "StopCamera"}));
}

TEST_F(KXCameraScreenBufferTest, AQuadGoneWithItsSceneIsMadeAgain) {
    KXCamera camera(worldCamera_.get());
    camera.TurnOnScreenBuffer();
    // The static pointer stays non-null after this, so a null check alone would not notice that
    // the quad is gone. Both the turn-off and the next freeze have to cope with the destroyed
    // object.
    platform::SceneObject::DestroyImmediate(KXCamera::fullScreenQuad.get());
    camera.TurnOffScreenBuffer();
    camera.TurnOnScreenBuffer();
    ASSERT_FALSE(KXCamera::fullScreenQuad->IsDestroyed());
    EXPECT_TRUE(KXCamera::fullScreenQuad->activeSelf());
    EXPECT_EQ(KXCamera::fullScreenQuad->parentObject(), guiCamera_->sceneObject());
}

}  // namespace
}  // namespace town::test
