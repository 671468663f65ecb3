// Framing the drawn world.
#include "platform/render/ViewCamera.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneGraph.h"

namespace town::platform {

// Works in two passes: world bounds place the camera, then the box's corners, measured in that
// camera's axes, set the view size. The camera must therefore be placed and turned before its
// matrix is read.
SceneObjectPtr MakeViewCamera(Vector3 viewDirection, Vector3 up) {
    // The layers some live camera already draws to the screen (the GUI's, say) are theirs.
    uint32_t drawn = 0;
    // Cameras that draw into a texture don't count, as their layers are not shown on the screen by
    // them.
    for (const Camera* c : Camera::allCameras())
        if (!c->targetTexture) drawn |= static_cast<uint32_t>(c->cullingMask);
    std::optional<Bounds> all;
    for (const Renderer* r : Renderer::Registered()) {
        if (!r->isActiveAndEnabled()) continue;
        const int layer = r->sceneObject()->layer();
        // The range check comes first because shifting a 32-bit value by a negative amount or by
        // 32 or more is undefined.
        if (layer >= 0 && layer <= 31 && ((drawn >> layer) & 1u)) continue;
        std::optional<Bounds> b = r->WorldBounds();
        if (!b) continue;
        if (all)
            all->Encapsulate(*b);
        else
            all = b;
    }
    if (!all) return nullptr;
    SceneObjectPtr object = SceneGraph::Current()->CreateObject("HostViewCamera");
    Vector3 direction = viewDirection.normalized();
    // The extents' length is half the box's diagonal, so the camera stands outside the box.
    // Extents (3, 4, 0) have length 5 and give distance 20; the box then lies between depths 15
    // and 25, within the clip planes 0.1 and 40.
    const float distance = all->extents.magnitude() * 2.0f + 10.0f;
    object->transform().SetPosition(all->center - direction * distance);
    object->transform().LookAt(all->center, up);
    auto camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = distance * 2.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->cullingMask = static_cast<int32_t>(~drawn);
    // Half the view height: the box's corners as seen by the camera, with a small margin.
    float halfWidth = 0.0f, halfHeight = 0.0f;
    Matrix4x4 toCamera = camera->worldToCameraMatrix();
    Vector3 centre = toCamera.MultiplyPoint3x4(all->center);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs: i = 5 is +x, -y, +z.
        Vector3 corner = all->center + Vector3(i & 1 ? all->extents.x : -all->extents.x,
                                               i & 2 ? all->extents.y : -all->extents.y,
                                               i & 4 ? all->extents.z : -all->extents.z);
        Vector3 c = toCamera.MultiplyPoint3x4(corner) - centre;
        halfWidth = std::max(halfWidth, std::fabs(c.x));
        halfHeight = std::max(halfHeight, std::fabs(c.y));
    }
    // A wide box is limited by its width, so that is turned into a height through the aspect. Half
    // width 8, half height 3 and aspect 2 give max(3, 4) * 1.05 = 4.2.
    camera->orthographicSize = 1.05f * std::max(halfHeight, halfWidth / camera->aspect());
    return object;
}

}  // namespace town::platform
