// Draws a frame: every active camera in depth order hands its visible renderers, sorted, to
// the frame's renderer; then each renderer's visibility is settled and reported.
#pragma once

#include <cstdint>
#include <span>

#include "platform/engine/IRenderer.h"

namespace town::platform {

class Camera;
class DrawList;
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
    // What a camera would draw, in draw order: render queue, then sorting order, then back to
    // front for queues above 2500 and front to back below, then creation order. The camera
    // keeps the list for its next draw, so it holds only until then.
    static std::span<const RenderItem> Collect(const Camera& camera);
    static RenderCameraInfo Describe(const Camera& camera);

  private:
    // How a draw tells visibility: by marking what it drew, or by counting the changes of a
    // list drawn in every frame.
    enum class Seen { Mark, Count };

    // The camera's kept list brought up to date; a scratch list while the kept one is being
    // drawn (a draw from inside a draw).
    static DrawList& Updated(const Camera& camera);
    // False when the camera's target texture cannot be made (nothing is drawn).
    static bool Draw(Camera& camera, Seen seen);
    static void Mark(const DrawList& list);
    static void SettleCounted(SceneGraph* scene);
    static void SettleMarked(SceneGraph* scene);
};

}  // namespace town::platform
