// A camera component: projection, viewport and the conversions between screen, viewport and
// world. Screen pixels have their origin at the bottom left.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/CameraClearFlags.h"
#include "platform/engine/CameraView.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Plane.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Rect.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

class DrawList;

class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    bool orthographic = false;
    // Half the view height in world units (orthographic).
    float orthographicSize = 5.0f;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    // An orthographic camera may have a negative near plane: it then also sees what lies
    // behind it.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Cameras draw in ascending depth.
    float depth = 0.0f;
    // Bit n set: objects on layer n are drawn.
    int32_t cullingMask = -1;
    // Normalised viewport rectangle within the screen or the target texture.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    // Draws into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    // The camera `main()` prefers.
    bool isMainCamera = false;

    // Width over height: the pixel rectangle's unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    // The pixel rectangle the viewport covers on the screen (or target texture).
    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;

    // World to camera space: x right, y up, z the distance ahead.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // Camera space (looking down +z) to clip space, x, y, z in [-1, 1].
    Matrix4x4 projectionMatrix() const;

    // Screen points: x, y pixels, z the distance ahead of the camera in world units.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray through a pixel, starting on the near plane.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // The six planes of the view volume in world space, normals inward.
    const std::array<Plane, 6>& ViewPlanes() const { return view().planes; }
    // The camera draws the layer and the box lies (at least partly) in its view volume.
    bool Sees(int layer, const Bounds& worldBounds) const {
        return DrawsLayer(layer) && view().Contains(worldBounds);
    }
    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer <= 31 && ((static_cast<uint32_t>(cullingMask) >> layer) & 1u);
    }
    // The matrices, pixel rectangle and planes as they stand; worked out again only after the
    // settings, the pose or the size of the surface changed. Valid until the next call.
    const CameraView& view() const;

    // Draws this camera now, through the frame's renderer (an off-screen camera is usually
    // disabled and drawn on demand).
    void Render();

    // The camera marked main that is active and enabled, else the first active and enabled
    // camera that draws to the screen; none when there is no such camera.
    static Camera* main();
    // Active and enabled cameras, in creation order.
    static std::vector<Camera*> allCameras();
    static int32_t allCamerasCount() { return static_cast<int32_t>(allCameras().size()); }
    // Every camera that exists, enabled or not, in creation order.
    static const std::vector<Camera*>& Registered();

  private:
    friend class FrameRenderer;

    // What the view is worked out from; equal bit for bit means the view still holds.
    struct ViewInputs {
        uint64_t worldVersion = 0;
        bool hasTransform = false;
        bool orthographic = false;
        bool hasAspect = false;
        std::array<float, 11> numbers{};
    };

    ViewInputs Inputs() const;
    void MakeView(CameraView& view) const;
    // The screen or the target texture, in pixels.
    Vector2 SurfaceSize() const;
    Rect PixelRectNow() const;

    std::optional<float> aspect_;
    mutable ViewInputs viewInputs_;
    mutable CameraView view_;
    mutable bool viewMade_ = false;
    // What the camera drew, kept for its next draw (made on its first).
    mutable std::unique_ptr<DrawList> drawList_;
};

}  // namespace town::platform
