// Draws a frame: every active camera in depth order hands its visible renderers, sorted, to
// the frame's renderer; then each renderer's visibility is settled and reported.
#pragma once

#include <cstdint>
#include <span>

#include "platform/engine/IRenderer.h"

namespace town::platform {

class Camera;
class Renderer;
class SceneGraph;
struct Bounds;
struct CameraView;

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
    // What a camera would draw, in draw order: render queue, then sorting order, then back to
    // front for queues above 2500 and front to back below, then creation order. The list is
    // kept for the next call (its room is reused), so it holds only until then.
    static std::span<const RenderItem> Collect(const Camera& camera);
    static RenderCameraInfo Describe(const Camera& camera);

  private:
    // A camera's draw list and what sorting it needs; kept from frame to frame.
    struct DrawList;

    static void CollectInto(const Camera& camera, DrawList& list);
    // A drawn renderer's item; what the renderer kept of the last frame is used where it
    // still holds.
    static void Fill(RenderItem& item, const Renderer& renderer, const Bounds& world,
                     const CameraView& view);
};

}  // namespace town::platform
