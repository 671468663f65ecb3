// Camera projection, conversions and view volume.
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FrameRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

namespace town::platform {

namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() {
    auto& cameras = Cameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

const std::vector<Camera*>& Camera::Registered() { return Cameras(); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> live;
    for (Camera* c : Cameras()) {
        if (c->isActiveAndEnabled()) live.push_back(c);
    }
    return live;
}

Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->isMainCamera) return c;
        if (!fallback && !c->targetTexture) fallback = c;
    }
    return fallback;
}

Vector2 Camera::SurfaceSize() const {
    if (targetTexture) {
        return Vector2(static_cast<float>(targetTexture->width()),
                       static_cast<float>(targetTexture->height()));
    }
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect Camera::pixelRect() const {
    Vector2 size = SurfaceSize();
    // The viewport is clipped to the surface, as drawing is.
    float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f);
    float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    float y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect(x0 * size.x, y0 * size.y, (x1 - x0) * size.x, (y1 - y0) * size.y);
}

void Camera::SetPixelRect(const Rect& pixels) {
    Vector2 size = SurfaceSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    rect =
        Rect(pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y);
}

int32_t Camera::pixelWidth() const { return static_cast<int32_t>(std::lround(pixelRect().width)); }

int32_t Camera::pixelHeight() const {
    return static_cast<int32_t>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::TanHalfFov() const { return std::tan(fieldOfView * 0.5f * 0.017453292519943295f); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    if (!t) return Matrix4x4::identity;
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    if (!t) return Matrix4x4::identity;
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one);
}

Matrix4x4 Camera::projectionMatrix() const {
    // The standard projections look down -z; camera space here looks down +z.
    Matrix4x4 flip = Matrix4x4::Scale(Vector3(1, 1, -1));
    if (orthographic) {
        float h = orthographicSize;
        float w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane) * flip;
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane) * flip;
}

Vector3 Camera::CameraToViewport(Vector3 p) const {
    float halfH = orthographic ? orthographicSize : p.z * TanHalfFov();
    if (!orthographic && std::fabs(halfH) < 1e-12f) halfH = 1e-12f;
    float halfW = halfH * aspect();
    return Vector3((p.x / halfW + 1.0f) * 0.5f, (p.y / halfH + 1.0f) * 0.5f, p.z);
}

Vector3 Camera::ViewportToCamera(Vector3 v) const {
    float halfH = orthographic ? orthographicSize : v.z * TanHalfFov();
    float halfW = halfH * aspect();
    return Vector3((v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return CameraToViewport(worldToCameraMatrix().MultiplyPoint3x4(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCamera(viewport));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    float w = r.width > 0.0f ? r.width : 1.0f;
    float h = r.height > 0.0f ? r.height : 1.0f;
    return Vector3((s.x - r.x) / w, (s.y - r.y) / h, s.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
    if (orthographic) {
        const Transform* t = transform();
        return Ray(onNear, t ? t->forward() : Vector3::forward);
    }
    Vector3 eye = transform() ? transform()->position() : Vector3::zero;
    return Ray(onNear, onNear - eye);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

std::array<Plane, 6> Camera::ViewPlanes() const {
    const Transform* t = transform();
    Vector3 eye = t ? t->position() : Vector3::zero;
    Quaternion rot = t ? t->rotation() : Quaternion::identity;
    Vector3 f = rot * Vector3::forward;
    Vector3 u = rot * Vector3::up;
    Vector3 r = rot * Vector3::right;
    std::array<Plane, 6> planes;
    planes[0] = Plane(f, eye + f * nearClipPlane);
    planes[1] = Plane(-f, eye + f * farClipPlane);
    if (orthographic) {
        float h = orthographicSize;
        float w = h * aspect();
        planes[2] = Plane(r, eye - r * w);
        planes[3] = Plane(-r, eye + r * w);
        planes[4] = Plane(u, eye - u * h);
        planes[5] = Plane(-u, eye + u * h);
    } else {
        float th = TanHalfFov();
        float tw = th * aspect();
        // Side planes through the eye; inward normals.
        planes[2] = Plane(Vector3::Cross(u, f + r * tw) * -1.0f, eye);
        planes[3] = Plane(Vector3::Cross(u, f - r * tw), eye);
        planes[4] = Plane(Vector3::Cross(r, f + u * th), eye);
        planes[5] = Plane(Vector3::Cross(r, f - u * th) * -1.0f, eye);
    }
    return planes;
}

bool Camera::Sees(int layer, const Bounds& b) const {
    if (layer < 0 || layer > 31 || ((static_cast<uint32_t>(cullingMask) >> layer) & 1u) == 0)
        return false;
    for (const Plane& p : ViewPlanes()) {
        // The box corner farthest along the inward normal; behind the plane means outside.
        Vector3 corner = b.center + Vector3(p.normal.x >= 0 ? b.extents.x : -b.extents.x,
                                            p.normal.y >= 0 ? b.extents.y : -b.extents.y,
                                            p.normal.z >= 0 ? b.extents.z : -b.extents.z);
        if (p.GetDistanceToPoint(corner) < 0.0f) return false;
    }
    return true;
}

void Camera::Render() { FrameRenderer::RenderCamera(*this); }

}  // namespace town::platform
