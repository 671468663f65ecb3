// Camera projection, conversions and view volume.
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DrawList.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/SameBits.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

namespace town::platform {

namespace {

// Built on first use, so a camera constructed during static initialisation still finds the list.
// The pointers do not own their cameras; the constructor and destructor keep the list in step with
// the objects that exist.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() {
    auto& cameras = Cameras();
    // Removing this way keeps the remaining cameras in creation order, which main() relies on for
    // its choice.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

// This is the live list, not a copy: creating or destroying a camera while looping over it
// invalidates the iterators. allCameras returns a separate vector instead.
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
        // A marked camera wins even if it draws to a texture; only the fallback has to draw to the
        // screen.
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

// Clamps the edges rather than the width, so a viewport hanging over the side loses only the part
// outside. With x -0.25 and width 1 on a surface 800 wide, the edges become 0 and 0.75, giving 600
// pixels from 0.
Rect Camera::PixelRectNow() const {
    Vector2 size = SurfaceSize();
    // The viewport is clipped to the surface, as drawing is.
    float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f);
    float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    float y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect(x0 * size.x, y0 * size.y, (x1 - x0) * size.x, (y1 - y0) * size.y);
}

Rect Camera::pixelRect() const { return view().pixelRect; }

void Camera::SetPixelRect(const Rect& pixels) {
    Vector2 size = SurfaceSize();
    // The conversion divides by the surface size, so without a surface the old viewport stays.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    rect =
        Rect(pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y);
}

// Rounded, not truncated, so float noise such as 799.99 still gives 800.
int32_t Camera::pixelWidth() const { return static_cast<int32_t>(std::lround(pixelRect().width)); }

int32_t Camera::pixelHeight() const {
    return static_cast<int32_t>(std::lround(pixelRect().height));
}

float Camera::aspect() const { return view().aspect; }

// Gathers what MakeView reads. A setting newly used there must be added here as well, or view()
// keeps returning a view made from its old value.
Camera::ViewInputs Camera::Inputs() const {
    ViewInputs in;
    const Transform* t = transform();
    in.hasTransform = t != nullptr;
    in.worldVersion = t ? t->worldVersion() : 0;
    in.orthographic = orthographic;
    // Kept apart from the number, since an unset aspect is stored as 0 and would otherwise look
    // the same as one set to 0.
    in.hasAspect = aspect_.has_value();
    Vector2 surface = SurfaceSize();
    in.numbers = {orthographicSize,
                  fieldOfView,
                  nearClipPlane,
                  farClipPlane,
                  rect.x,
                  rect.y,
                  rect.width,
                  rect.height,
                  surface.x,
                  surface.y,
                  aspect_.value_or(0.0f)};
    return in;
}

void Camera::MakeView(CameraView& v) const {
    // One counter serves all cameras and is raised before use, so made views start at 1 and the
    // default version 0 stays free.
    static uint64_t views = 0;
    v.version = ++views;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    // The factor is pi / 180, turning degrees into radians: a field of view of 60 gives tan(30°),
    // about 0.577.
    v.tanHalfFov = std::tan(fieldOfView * 0.5f * 0.017453292519943295f);
    v.pixelRect = PixelRectNow();
    const Rect& r = v.pixelRect;
    v.aspect = aspect_ ? *aspect_ : (r.height > 0.0f ? r.width / r.height : 1.0f);

    const Transform* t = transform();
    Vector3 eye = t ? t->position() : Vector3::zero;
    Quaternion rot = t ? t->rotation() : Quaternion::identity;
    v.eye = eye;
    v.forward = rot * Vector3::forward;
    if (t) {
        // The scale is fixed at one, so a scaled transform does not stretch what the camera sees.
        v.cameraToWorld = Matrix4x4::TRS(eye, rot, Vector3::one);
        v.worldToCamera = v.cameraToWorld.inverse();
    } else {
        v.cameraToWorld = Matrix4x4::identity;
        v.worldToCamera = Matrix4x4::identity;
    }

    // The standard projections look down -z; camera space here looks down +z.
    Matrix4x4 flip = Matrix4x4::Scale(Vector3(1, 1, -1));
    // `flip` stands on the right and so acts on the point first: 10 units ahead becomes z -10. For
    // the orthographic case, size 5 and aspect 2 give a volume 20 wide and 10 high.
    if (orthographic) {
        float h = orthographicSize;
        float w = h * v.aspect;
        v.projection = Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane) * flip;
    } else {
        v.projection =
            Matrix4x4::Perspective(fieldOfView, v.aspect, nearClipPlane, farClipPlane) * flip;
    }

    Vector3 f = v.forward;
    Vector3 u = rot * Vector3::up;
    Vector3 rt = rot * Vector3::right;
    auto& planes = v.planes;
    planes[0] = Plane(f, eye + f * nearClipPlane);
    planes[1] = Plane(-f, eye + f * farClipPlane);
    if (orthographic) {
        float h = orthographicSize;
        float w = h * v.aspect;
        planes[2] = Plane(rt, eye - rt * w);
        planes[3] = Plane(-rt, eye + rt * w);
        planes[4] = Plane(u, eye - u * h);
        planes[5] = Plane(-u, eye + u * h);
    } else {
        // Half the view height and width one unit ahead of the eye, so the volume's edges run
        // along f plus or minus these. A field of view of 60 and aspect 2 give th about 0.577 and
        // tw about 1.155.
        float th = v.tanHalfFov;
        float tw = th * v.aspect;
        // Side planes through the eye; inward normals.
        planes[2] = Plane(Vector3::Cross(u, f + rt * tw) * -1.0f, eye);
        planes[3] = Plane(Vector3::Cross(u, f - rt * tw), eye);
        planes[4] = Plane(Vector3::Cross(rt, f + u * th), eye);
        planes[5] = Plane(Vector3::Cross(rt, f - u * th) * -1.0f, eye);
    }
}

// Compares the current inputs with those of the last view and rebuilds only on a difference, so an
// unchanged `version` means an unchanged view. The reference points at the cached member, which a
// later rebuild overwrites in place.
const CameraView& Camera::view() const {
    ViewInputs in = Inputs();
    auto same = [](const ViewInputs& a, const ViewInputs& b) {
        if (a.worldVersion != b.worldVersion || a.hasTransform != b.hasTransform ||
            a.orthographic != b.orthographic || a.hasAspect != b.hasAspect)
            return false;
        for (size_t i = 0; i < a.numbers.size(); ++i) {
            // By bits, a NaN matches itself; with == it would force a rebuild on every call.
            if (!SameBits(a.numbers[i], b.numbers[i])) return false;
        }
        return true;
    };
    if (!viewMade_ || !same(in, viewInputs_)) {
        MakeView(view_);
        viewInputs_ = in;
        viewMade_ = true;
    }
    return view_;
}

Matrix4x4 Camera::worldToCameraMatrix() const { return view().worldToCamera; }

Matrix4x4 Camera::cameraToWorldMatrix() const { return view().cameraToWorld; }

Matrix4x4 Camera::projectionMatrix() const { return view().projection; }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return view().WorldToViewportPoint(world);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return view().ViewportToWorldPoint(viewport);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const { return view().ViewportToScreenPoint(v); }

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const { return view().ScreenToViewportPoint(s); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return view().WorldToScreenPoint(world); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return view().ScreenToWorldPoint(screen);
}

// Ignores viewport.z and puts the start on the near plane. Orthographic rays all run along the
// camera's forward direction, while perspective rays spread out from the eye.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
    if (orthographic) {
        const Transform* t = transform();
        return Ray(onNear, t ? t->forward() : Vector3::forward);
    }
    Vector3 eye = transform() ? transform()->position() : Vector3::zero;
    // The direction is the offset from the eye to the near plane, so a perspective camera needs a
    // near plane other than 0; at 0 both points coincide and no direction is left.
    return Ray(onNear, onNear - eye);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Render() { FrameRenderer::RenderCamera(*this); }

}  // namespace town::platform
