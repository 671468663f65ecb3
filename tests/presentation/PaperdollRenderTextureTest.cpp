// A character rendered into a texture shown on a quad: its subject, material, level of detail
// and mirror.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Json.h"
#include "foundation/NotImplementedException.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Transform.h"
#include "presentation/DisplayControllerManager.h"
#include "presentation/PaperdollRenderTexture.h"
#include "presentation/RenderTextureManager.h"
#include "support/ResourceFixture.h"

namespace town {
namespace {

using platform::Vector2;
using platform::Vector3;

// The layer where skeletons and subjects wait; the first test checks that the main camera leaves
// it out.
constexpr int kStaging = RenderTextureManager::RENDERTEXTURE_STAGING_LAYER;

// Sets up a main camera, a display manager and a prototype doll. Clones made through the manager
// share its skeletons, which is why the tests look for the rig in dcm_ and not in the doll.
class PaperdollRenderTextureTest : public test::ResourceFixture {
  protected:
    void SetUp() override {
        test::ResourceFixture::SetUp();
        // The clip does not start by itself, so movement seen in a test comes from the doll's own
        // calls.
        WriteResource("Skel/Body.template", R"({"name": "rig", "components": [
            {"type": "Animation", "fields": {"playAutomatically": false}}],
            "children": [{"name": "BN_HEAD"}]})");
        WriteResource("Clips/loop.anim", R"({"length": 1, "wrapMode": "Loop"})");
        WriteResource("Anim/loop.template", R"({"name": "loop", "components": [
            {"type": "Animation", "fields": {"clip": {"asset": "Clips/loop"}}}]})");
        platform::SceneObjectPtr main = platform::SceneObject::Create("Main Camera");
        // Only a raw pointer is kept while the local handle ends with SetUp, so the tests rely on
        // the scene keeping the camera object alive.
        camera_ = main->AddComponent<platform::Camera>().get();
        camera_->isMainCamera = true;
        dcm_ = std::make_unique<DisplayControllerManager>();
        prototype_ = std::make_unique<PaperdollRenderTexture>(Vector2(0, -10), 10, 20);
        prototype_->AddDisplayState(Json::Parse(R"({"name": "default", "group": "g",
            "skeleton": "Skel/Body", "animation_resource": "Anim/loop"})")
                                        .AsDictionary());
        // The camera test relies on this value: a subject at (5, 0, 0) puts the rig camera at (5,
        // 0, 7).
        prototype_->SetCameraOffset({0, 0, 7});
    }
    // The prototype is released before the manager, and both before the cached resources.
    void TearDown() override {
        prototype_.reset();
        dcm_.reset();
        OrvelGameResources::Reset();
        test::ResourceFixture::TearDown();
    }

    platform::Camera* camera_ = nullptr;
    std::unique_ptr<DisplayControllerManager> dcm_;
    std::unique_ptr<PaperdollRenderTexture> prototype_;
};

TEST_F(PaperdollRenderTextureTest, CharactersGetNumberedTexturesAndWaitOnStaging) {
    std::shared_ptr<PaperdollRenderTexture> first = prototype_->Clone(dcm_.get());
    std::shared_ptr<PaperdollRenderTexture> second = prototype_->Clone(dcm_.get());
    EXPECT_EQ(first->renderTextureRig->target->RMaterial()->name, "RenderTexture0");
    // Numbering starts at 0 for the manager built in SetUp and goes up with the next clone.
    EXPECT_EQ(second->renderTextureRig->target->RMaterial()->name, "RenderTexture1");
    EXPECT_EQ(first->paperdollSceneObject->name(), "paperdollRenderTexture");
    EXPECT_EQ(first->paperdollSceneObject->layer(), kStaging);
    EXPECT_EQ(first->sceneObject->name(), "PaperdollSprite");
    // The quad draws with the very material of the render target, so what is rendered there
    // appears on the doll's sprite.
    EXPECT_EQ(first->sceneObject->GetComponent<platform::MeshRenderer>()->sharedMaterial(),
              first->renderTextureRig->target->RMaterial());
    // Both share the manager's one skeleton, parked where the main camera does not look.
    platform::SceneObjectPtr rig = dcm_->skeletons.skeletons.at("Skel/Body");
    EXPECT_EQ(dcm_->skeletons.skeletons.size(), 1u);
    EXPECT_EQ(rig->layer(), kStaging);
    EXPECT_FALSE(camera_->DrawsLayer(kStaging));
    EXPECT_THROW(first->MaterialName(), NotImplementedException);
}

// Level 0 ends just below camera size 200: 199 renders, 200 does not. Going back to 199 shows that
// rendering resumes.
TEST_F(PaperdollRenderTextureTest, RendersBelowSize200AndKeepsItsPictureFromThere) {
    std::shared_ptr<PaperdollRenderTexture> doll = prototype_->Clone(dcm_.get());
    doll->DisplayState("default");
    const platform::RenderTexture& texture = *doll->renderTextureRig->target->RTexture();
    platform::SceneObjectPtr rig = dcm_->skeletons.skeletons.at("Skel/Body");
    struct Step {
        float size;
        int32_t level;
        bool rendered;
    };
    for (const Step& step :
         {Step{199.0f, 0, true}, Step{200.0f, 1, false}, Step{199.0f, 0, true}}) {
        SCOPED_TRACE(step.size);
        // Emptying the texture first makes hasContents() speak for this step alone. Otherwise the
        // picture from 199 would still be there at 200 and look like a fresh render.
        doll->renderTextureRig->target->RTexture()->DiscardContents();
        camera_->orthographicSize = step.size;
        // Lets time pass before the update, so the animation time checked at the end can grow
        // above zero.
        RunFrames(1);
        doll->OnUpdate(camera_, nullptr);
        EXPECT_EQ(doll->LevelOfDetail(), step.level);
        EXPECT_EQ(texture.hasContents(), step.rendered);
        // Rendered or not, the shared skeleton is back at the top and on staging.
        EXPECT_EQ(rig->transform().parent(), nullptr);
        EXPECT_EQ(rig->layer(), kStaging);
    }
    EXPECT_GT(doll->animationTime, 0.0f);
    // An empty state hides the doll altogether, unlike the higher level, which only stops
    // rendering.
    doll->DisplayState(std::nullopt);
    EXPECT_FALSE(doll->Visible());
}

// Covers two separate placements: the rig camera around its subject, and the quad's mirroring as
// the doll moves.
TEST_F(PaperdollRenderTextureTest, CameraIsPlacedByTheOffsetsAndTheQuadMirrorsGoingRight) {
    std::shared_ptr<PaperdollRenderTexture> doll = prototype_->Clone(dcm_.get());
    doll->SetCameraLookAtOffset({0, 1, 0});
    platform::SceneObjectPtr subject = platform::SceneObject::Create("subject");
    subject->transform().SetPosition({5, 0, 0});
    platform::Camera* rigCamera = dcm_->RenderTextures().Batch().CameraRig().RigCamera();
    doll->CamSetup(subject.get(), rigCamera);
    // The position is the subject's plus the camera offset: (5, 0, 0) + (0, 0, 7). The look-at
    // offset of (0, 1, 0) does not move the camera.
    EXPECT_EQ(rigCamera->sceneObject()->transform().position(), Vector3(5, 0, 7));

    const Vector3 right = camera_->sceneObject()->transform().right();
    struct Move {
        float along;  // the main camera's right direction
        float scaleX;
    };
    // Going to 4 and on to 6 heads right, so the quad stays mirrored at -1. Coming back to 2 heads
    // left and gives 1; repeating 2 is no movement and leaves it at 1.
    for (const Move& move : {Move{4, -1}, Move{6, -1}, Move{2, 1}, Move{2, 1}}) {
        doll->SetPosition(right * move.along);
        EXPECT_EQ(doll->Scale().x, move.scaleX) << move.along;
    }
}

}  // namespace
}  // namespace town
