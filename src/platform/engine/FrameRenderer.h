// Draws a frame: every active camera in depth order hands its visible renderers, sorted, to
// the frame's renderer; then each renderer's visibility is settled and reported.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/IRenderer.h"

namespace town::platform {

class Camera;
class SceneGraph;

class FrameRenderer {
  public:
    // The backend frames go to; none draws nothing but still works out visibility.
    static void SetRenderer(IRenderer* renderer);
    static IRenderer* renderer();

    // Draws every active and enabled camera of the scene (all scenes when null) in ascending
    // depth, creation order breaking ties. Then a renderer drawn by some camera since the last
    // frame (on-demand renders included) is visible; each change is reported to the components
    // of its object (OnBecameVisible / OnBecameInvisible).
    static void RenderFrame(SceneGraph* scene, int64_t frame);
    // Draws one camera now (Camera::Render).
    static void RenderCamera(Camera& camera);
    // What a camera would draw, in draw order: render queue, then back to front for queues
    // above 2500 and front to back below, then sorting order and creation order.
    static std::vector<RenderItem> Collect(const Camera& camera);
    static RenderCameraInfo Describe(const Camera& camera);
};

}  // namespace town::platform
