/*
 * Builds the town's main camera in the current scene and finds the marked one again later. Make
 * sets the mark that MarkedMain tests for.
 */
#include "presentation/WorldSceneCamera.h"

#include "platform/engine/Camera.h"
#include "platform/engine/CameraClearFlags.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/SceneGraph.h"

namespace town {

platform::SceneObjectPtr WorldSceneCamera::Make() {
    platform::SceneGraph* scene = platform::SceneGraph::Current();
    // Without a current scene nothing is made, and the caller gets null.
    if (scene == nullptr) return nullptr;
    platform::SceneObjectPtr object = scene->CreateObject(kObjectName);
    auto camera = object->AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->isMainCamera = true;
    // The GUI camera draws at depth 100, over the town.
    camera->depth = 0.0f;
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    // The ground at the top of the widest view lies about 700 units ahead.
    camera->farClipPlane = 2000.0f;
    // Starts from every layer and takes away three, so a layer added later is drawn by this camera
    // unless it is removed here too.
    camera->cullingMask = platform::LayerMask::kEverything &
                          ~(platform::LayerMask::MaskOf(kRenderTextureCameraLayer) |
                            platform::LayerMask::MaskOf(kRenderTextureStagingLayer) |
                            platform::LayerMask::MaskOf(platform::LayerMask::kGui));
    return object;
}

platform::Camera* WorldSceneCamera::MarkedMain() {
    platform::Camera* camera = platform::Camera::main();
    // Camera::main() may return a camera that doesn't carry the mark, so the mark is tested here
    // as well.
    return camera != nullptr && camera->isMainCamera ? camera : nullptr;
}

}  // namespace town
