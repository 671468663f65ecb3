// The host's view camera: made for what no on-screen camera draws, even while a GUI camera is on,
// and drawing only those layers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/SceneGraph.h"
#include "platform/render/ViewCamera.h"

namespace town::platform {
namespace {

class ViewCameraTest : public ::testing::Test {
  protected:
    // A unit square at (x, y) on that layer.
    void MakeQuad(float x, float y, int layer) {
        auto object = scene_->CreateObject("quad");
        object->transform().SetPosition(Vector3(x, y, 0));
        object->SetLayer(layer);
        auto mesh = object->AddComponent<MeshFilter>()->mesh();
        mesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
        mesh->SetTriangles(std::vector<int32_t>{0, 1, 2, 2, 1, 3});
        object->AddComponent<MeshRenderer>();
    }
    Camera& MakeCamera(int32_t mask) {
        auto camera = scene_->CreateObject("camera")->AddComponent<Camera>();
        camera->cullingMask = mask;
        return *camera;
    }
    static SceneObjectPtr View() { return MakeViewCamera(Vector3(0, 0, 1), Vector3(0, 1, 0)); }

    std::unique_ptr<SceneGraph> scene_ = std::make_unique<SceneGraph>();
};

TEST_F(ViewCameraTest, FramesWhatNoOnScreenCameraDraws) {
    const int gui = LayerMask::kGui;
    const int32_t guiMask = LayerMask::MaskOf(gui);
    struct Case {
        const char* what;
        std::vector<int32_t> cameras;  // their culling masks
        bool toTexture;                // the cameras draw into a texture
        bool made;
    };
    const std::vector<Case> cases = {
        {"no camera", {}, false, true},
        {"a GUI camera leaves the world", {guiMask}, false, true},
        {"a camera on everything sees it all", {-1}, false, false},
        {"a texture camera shows nothing on screen", {-1}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene_.reset();
        scene_ = std::make_unique<SceneGraph>();
        MakeQuad(0, 0, 0);
        MakeQuad(10, 0, gui);  // far off: framed, it would widen the view
        for (int32_t mask : c.cameras) {
            Camera& camera = MakeCamera(mask);
            if (c.toTexture) camera.targetTexture = std::make_shared<RenderTexture>(8, 8, 0);
        }
        SceneObjectPtr view = View();
        ASSERT_EQ(view != nullptr, c.made);
        if (!view) continue;
        auto camera = view->GetComponent<Camera>();
        EXPECT_TRUE(camera->DrawsLayer(0));
        if (c.cameras.empty() || c.toTexture) continue;
        EXPECT_FALSE(camera->DrawsLayer(gui));
        // Only the world's square is framed: it fills the view's height.
        EXPECT_LT(camera->orthographicSize, 1.0f);
    }
}

TEST_F(ViewCameraTest, NothingDrawnMakesNoCamera) {
    MakeCamera(LayerMask::MaskOf(LayerMask::kGui));
    EXPECT_EQ(View(), nullptr);
}

}  // namespace
}  // namespace town::platform
