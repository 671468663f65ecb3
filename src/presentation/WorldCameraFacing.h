// The world camera's fixed viewing direction and up, and the billboard rule built on them: what
// world visuals face by, in every layer that draws them.
#pragma once

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace town {

class IDisplayController;

class WorldCameraFacing {
  public:
    // The direction the world camera looks along: down the x = y diagonal, 30 degrees down.
    static platform::Vector3 Direction() { return {1.0f, 1.0f, -0.81649655f}; }
    // The up vector billboards are turned with.
    static platform::Vector3 Up() { return {0.4f, 0.4f, 0.9f}; }
    // The standard billboard rule: the node looks at its position minus the camera direction,
    // with Up as its up.
    static void Billboard(platform::Transform& node, IDisplayController& /*display*/) {
        node.LookAt(node.position() - Direction(), Up());
    }
};

}  // namespace town
