#include "presentation/KXCamera.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace town {

void KXCamera::BillboardDefinition(platform::Transform& node, IDisplayController&) {
    node.LookAt(node.position() - CameraDirectionDefinition(), CameraUp());
}

platform::Vector2 KXCamera::WorldPointToScreenPoint(platform::Vector3 worldPoint) const {
    if (!camera) return platform::Vector2(0.0f, 0.0f);
    const platform::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return platform::Vector2(screen.x, static_cast<float>(platform::Screen::height()) - screen.y);
}

}  // namespace town
