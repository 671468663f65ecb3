// The view volume test and the viewport conversions of a camera as it stands.
#include "platform/engine/CameraView.h"

#include <cmath>

namespace town::platform {

bool CameraView::Contains(const Bounds& b) const {
    for (const Plane& p : planes) {
        // The box corner farthest along the inward normal; behind the plane means outside.
        Vector3 corner = b.center + Vector3(p.normal.x >= 0 ? b.extents.x : -b.extents.x,
                                            p.normal.y >= 0 ? b.extents.y : -b.extents.y,
                                            p.normal.z >= 0 ? b.extents.z : -b.extents.z);
        if (p.GetDistanceToPoint(corner) < 0.0f) return false;
    }
    return true;
}

Vector3 CameraView::ViewportToCamera(Vector3 v) const {
    float halfH = orthographic ? orthographicSize : v.z * tanHalfFov;
    float halfW = halfH * aspect;
    return Vector3((v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z);
}

Vector3 CameraView::ScreenToViewportPoint(Vector3 s) const {
    const Rect& r = pixelRect;
    float w = r.width > 0.0f ? r.width : 1.0f;
    float h = r.height > 0.0f ? r.height : 1.0f;
    return Vector3((s.x - r.x) / w, (s.y - r.y) / h, s.z);
}

}  // namespace town::platform
