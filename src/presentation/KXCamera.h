// The world camera's class-wide viewing constants and its standard billboard rule.
#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/BillboardDelegate.h"

namespace town {

namespace platform {
class Camera;
}

// So far only what world visuals need to face the camera; the camera controller itself (pan,
// zoom, touch handling) comes with the session.
class KXCamera {
  public:
    // The direction the world camera looks along: down the x = y diagonal, 30 degrees down.
    static platform::Vector3 CameraDirectionDefinition() { return {1.0f, 1.0f, -0.81649655f}; }
    // The up vector billboards are turned with.
    static platform::Vector3 CameraUp() { return {0.4f, 0.4f, 0.9f}; }
    // The standard billboard rule: the node looks at its position minus the camera direction,
    // with CameraUp as its up.
    static void BillboardDefinition(platform::Transform& node, IDisplayController& display);

    KXCamera() = default;
    // A camera controller over that scene camera (not owned).
    explicit KXCamera(platform::Camera* sceneCamera) : camera(sceneCamera) {}
    // The scene camera; null when there is none.
    platform::Camera* SceneCamera() const { return camera; }
    // The camera's screen point of the world point with y turned over: (x, screen height - y),
    // origin top-left. Zero without a scene camera.
    platform::Vector2 WorldPointToScreenPoint(platform::Vector3 worldPoint) const;

  private:
    platform::Camera* camera = nullptr;
};

}  // namespace town
