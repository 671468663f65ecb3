// A camera as it stands: its matrices, pixel rectangle and view planes, and the conversions
// between world, viewport and screen points that use them.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/engine/Bounds.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Plane.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

struct CameraView {
    // Names this view: a camera's next view, or another camera's, never has the same.
    uint64_t version = 0;
    bool orthographic = false;
    float orthographicSize = 0.0f;
    // tan(fieldOfView / 2), for perspective.
    float tanHalfFov = 0.0f;
    float aspect = 1.0f;
    Rect pixelRect;
    // The camera's world position and the direction it looks in.
    Vector3 eye;
    Vector3 forward = Vector3::forward;
    Matrix4x4 worldToCamera = Matrix4x4::identity;
    Matrix4x4 cameraToWorld = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    // Near, far, left, right, bottom, top; normals inward.
    std::array<Plane, 6> planes;

    // The box lies (at least partly) inside the view volume.
    bool Contains(const Bounds& worldBounds) const;

    // Camera-space point to viewport and back.
    Vector3 CameraToViewport(Vector3 p) const {
        float halfH = orthographic ? orthographicSize : p.z * tanHalfFov;
        if (!orthographic && std::fabs(halfH) < 1e-12f) halfH = 1e-12f;
        float halfW = halfH * aspect;
        return Vector3((p.x / halfW + 1.0f) * 0.5f, (p.y / halfH + 1.0f) * 0.5f, p.z);
    }
    Vector3 ViewportToCamera(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const {
        return CameraToViewport(worldToCamera.MultiplyPoint3x4(world));
    }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const {
        return cameraToWorld.MultiplyPoint3x4(ViewportToCamera(viewport));
    }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const {
        return Vector3(pixelRect.x + viewport.x * pixelRect.width,
                       pixelRect.y + viewport.y * pixelRect.height, viewport.z);
    }
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const {
        return ViewportToScreenPoint(WorldToViewportPoint(world));
    }
    Vector3 ScreenToWorldPoint(Vector3 screen) const {
        return ViewportToWorldPoint(ScreenToViewportPoint(screen));
    }
};

}  // namespace town::platform
