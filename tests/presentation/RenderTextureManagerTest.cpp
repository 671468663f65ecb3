// The world's render-texture machinery: which camera draws which layer, where a subject waits
// and is rendered, and what its texture and material are called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "presentation/RenderTextureManager.h"
#include "support/EngineFixture.h"

namespace town {
namespace {

using platform::LayerMask;
using platform::Vector3;

// Builds render-texture managers, batches and camera rigs next to one main camera and compares
// camera masks, object layers and textures before, during and after a render. The rig takes its
// layer away from the main camera, so the fixture creates that camera before a test creates a rig.
// A subject added to the manager moves to the staging layer, goes to the rig's layer for the
// length of its render, and then returns. Callbacks passed with the subjects record what holds in
// the middle of a render, which cannot be seen from outside.
constexpr int kRig = RenderTextureManager::RENDERTEXTURE_CAMERA_LAYER;
constexpr int kStaging = RenderTextureManager::RENDERTEXTURE_STAGING_LAYER;

class RenderTextureManagerTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        platform::SceneObjectPtr object = platform::SceneObject::Create("Main Camera");
        mainCamera_ = object->AddComponent<platform::Camera>().get();
        mainCamera_->isMainCamera = true;
    }

    // A subject "Doll" with a child "Hat" that has a child "Feather".
    static platform::SceneObjectPtr Subject() {
        platform::SceneObjectPtr doll = platform::SceneObject::Create("Doll");
        platform::SceneObjectPtr hat = platform::SceneObject::Create("Hat");
        hat->SetParent(doll.get(), false);
        platform::SceneObject::Create("Feather")->SetParent(hat.get(), false);
        return doll;
    }
    // Gives the layers from the top down: doll, hat, feather. Three levels show whether a layer
    // change reaches the whole hierarchy or stops at the root or its direct children. It relies on
    // the shape built by Subject, since front() on an empty child list is undefined.
    static std::vector<int> Layers(const platform::SceneObjectPtr& doll) {
        const platform::SceneObject& hat = *doll->children().front();
        return {doll->layer(), hat.layer(), hat.children().front()->layer()};
    }

    platform::Camera* mainCamera_ = nullptr;
};

TEST_F(RenderTextureManagerTest, MainCameraLosesBothLayersAndTheRigDrawsOnlyItsOwn) {
    RenderTextureManager manager;
    EXPECT_FALSE(mainCamera_->DrawsLayer(kRig));
    EXPECT_FALSE(mainCamera_->DrawsLayer(kStaging));
    EXPECT_TRUE(mainCamera_->DrawsLayer(LayerMask::kDefault));
    ULRenderTextureCameraRig& rig = manager.Batch().CameraRig();
    EXPECT_EQ(rig.Layer(), kRig);
    EXPECT_EQ(rig.RigCamera()->cullingMask, LayerMask::MaskOf(kRig));
    // The rig's camera is disabled, so it does not draw along with the frame and renders when an
    // entry is asked for.
    EXPECT_FALSE(rig.RigCamera()->enabled());
    EXPECT_EQ(rig.RigCamera()->backgroundColor, platform::Color(0, 0, 0, 0));
    EXPECT_EQ(rig.RigSceneObject()->name(), "ULRenderTextureCameraRig");
    EXPECT_EQ(rig.RigSceneObject()->transform().position(), Vector3(0, 0, 7));
    // The rig stands at z = 7 and looks back along negative z, towards the origin. The direction
    // comes out of a rotation, hence the small tolerance.
    EXPECT_NEAR(rig.RigSceneObject()->transform().forward().z, -1.0f, 1e-5f);
    // The main camera stays the one the game draws with.
    EXPECT_EQ(platform::Camera::main(), mainCamera_);
}

TEST_F(RenderTextureManagerTest, MovingTheRigLayerGivesTheOldOneBackToTheMainCamera) {
    ULRenderTextureCameraRig rig(5);
    EXPECT_FALSE(mainCamera_->DrawsLayer(5));
    rig.SetLayer(6);
    // The old layer must be given back, or objects on layer 5 would vanish from the main view for
    // good after the move.
    EXPECT_TRUE(mainCamera_->DrawsLayer(5));
    EXPECT_FALSE(mainCamera_->DrawsLayer(6));
    // The mask is replaced, not extended: the rig no longer draws layer 5.
    EXPECT_EQ(rig.RigCamera()->cullingMask, LayerMask::MaskOf(6));
    // Before a layer is set the rig draws nothing.
    ULRenderTextureCameraRig idle;
    EXPECT_EQ(idle.Layer(), 0);
    // An idle rig reports layer 0, but its mask is empty and does not contain that layer.
    EXPECT_EQ(idle.RigCamera()->cullingMask, 0);
}

TEST_F(RenderTextureManagerTest, SubjectIsRenderedOnTheRigLayerAndWaitsOnStaging) {
    RenderTextureManager manager;
    platform::SceneObjectPtr doll = Subject();
    doll->transform().SetPosition({3, 4, 0});
    std::vector<int> seenLayers;
    platform::RenderTexture* seenTarget = nullptr;
    ULRenderTextureBatchEntry* entry = manager.AddSceneObject(
        doll.get(),
        [&](platform::SceneObject* subject, platform::Camera* cam) {
            // The callback receives a raw pointer while Layers takes a shared one, hence
            // shared_from_this. The locals are captured by reference and must outlive any render
            // of this entry.
            seenLayers = Layers(subject->shared_from_this());
            seenTarget = cam->targetTexture.get();
        },
        "Unlit/TransparentTint");
    // The move to staging happens on adding, before any render, and takes the children along.
    EXPECT_EQ(Layers(doll), (std::vector<int>{kStaging, kStaging, kStaging}));

    // The values recorded by the callback show the order inside the call: the layers are switched
    // and the target texture is set before the callback runs, and the subject is back on staging
    // when the call returns.
    manager.RenderEntry(*entry);
    EXPECT_EQ(seenLayers, (std::vector<int>{kRig, kRig, kRig}));
    EXPECT_EQ(seenTarget, entry->target->RTexture().get());
    EXPECT_EQ(Layers(doll), (std::vector<int>{kStaging, kStaging, kStaging}));
    EXPECT_TRUE(entry->target->RTexture()->hasContents());
}

TEST_F(RenderTextureManagerTest, TexturesAreSquareAndMaterialsNumberedInOrder) {
    RenderTextureManager manager;
    platform::SceneObjectPtr first = Subject();
    platform::SceneObjectPtr second = Subject();
    // A null callback is accepted. Both subjects are named "Doll", so it is the running number
    // that tells their materials apart.
    ULRenderTextureBatchEntry* a = manager.AddSceneObject(first.get(), nullptr, "Unlit/Tint");
    ULRenderTextureBatchEntry* b = manager.AddSceneObject(second.get(), nullptr, "Unlit/Tint");
    EXPECT_EQ(a->target->RMaterial()->name, "RenderTexture0");
    EXPECT_EQ(b->target->RMaterial()->name, "RenderTexture1");
    const platform::RenderTexture& texture = *a->target->RTexture();
    EXPECT_EQ(texture.width(), 256);
    EXPECT_EQ(texture.height(), 256);
    EXPECT_EQ(texture.depth(), 24);
    EXPECT_EQ(texture.wrapMode, platform::TextureWrapMode::Clamp);
    // The material shows the very texture that is rendered into, so a new render appears on it
    // without assigning anything again.
    EXPECT_EQ(a->target->RMaterial()->mainTexture(), a->target->RTexture());
    EXPECT_EQ(a->target->RMaterial()->shaderName(), "Unlit/Tint");

    // The batch's own texture entries are named after their subject.
    ULRenderTextureBatchEntry* own =
        manager.Batch().AddEntry(first.get(), 64, "Unlit/Tint", nullptr);
    EXPECT_EQ(own->target->RMaterial()->name, "Doll_material");
    EXPECT_EQ(own->target->RTexture()->width(), 64);
    // The manager's two entries and the one added directly share a single list, and the same
    // subject may appear in it twice.
    EXPECT_EQ(manager.Batch().BatchList().size(), 3u);
}

TEST_F(RenderTextureManagerTest, BatchUpdateRendersEveryEntryAndCallsBackOnlyWhenAsked) {
    ULRenderTextureBatch batch(kRig);
    std::vector<std::string> placed;
    platform::SceneObjectPtr first = Subject();
    platform::SceneObjectPtr second = Subject();
    // The new name makes the two subjects distinguishable in the recorded order.
    second->SetName("Other");
    auto place = [&](platform::SceneObject* subject, platform::Camera*) {
        placed.push_back(subject->name());
    };
    ULRenderTextureBatchEntry* a = batch.AddEntry(first.get(), 32, "Unlit/Tint", place);
    ULRenderTextureBatchEntry* b = batch.AddEntry(second.get(), 32, "Unlit/Tint", place);
    // Passing false still renders both entries and merely skips the callbacks.
    batch.BatchUpdate(false);
    EXPECT_TRUE(placed.empty());
    EXPECT_TRUE(a->target->RTexture()->hasContents());
    EXPECT_TRUE(b->target->RTexture()->hasContents());
    batch.BatchUpdate(true);
    // Callbacks run in the order in which the entries were added.
    EXPECT_EQ(placed, (std::vector<std::string>{"Doll", "Other"}));
}

}  // namespace
}  // namespace town
