// The world camera's class-wide viewing constants and its standard billboard rule.
#pragma once

#include <memory>

#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/BillboardDelegate.h"
#include "presentation/WorldCameraFacing.h"

namespace town {

namespace platform {
class Camera;
}
class Session;

// So far only what world visuals need to face the camera; the camera controller itself (pan,
// zoom, touch handling) comes with the session.
class KXCamera {
  public:
    // A state of the camera's state machine; every hook of the base does nothing. The states
    // themselves come with the camera controller.
    class StateBehavior {
      public:
        virtual ~StateBehavior() = default;
        virtual void OnEnter(KXCamera& camera) {}
        virtual void OnLeave(KXCamera& camera) {}
        virtual void OnUpdate(float dT, Session* session, KXCamera& camera) {}
        virtual void OnResetState(KXCamera& camera) {}
        virtual void OnGuiEvent(KXGUIEvent& event, KXCamera& camera) {}
    };

    // The world camera's facing (WorldCameraFacing), under the names the camera gives them.
    static platform::Vector3 CameraDirectionDefinition() { return WorldCameraFacing::Direction(); }
    static platform::Vector3 CameraUp() { return WorldCameraFacing::Up(); }
    static void BillboardDefinition(platform::Transform& node, IDisplayController& display) {
        WorldCameraFacing::Billboard(node, display);
    }

    KXCamera() = default;
    // A camera controller over that scene camera (not owned).
    explicit KXCamera(platform::Camera* sceneCamera) : camera(sceneCamera) {}
    // The scene camera; null when there is none.
    platform::Camera* SceneCamera() const { return camera; }
    // The camera's screen point of the world point with y turned over: (x, screen height - y),
    // origin top-left. Zero without a scene camera.
    platform::Vector2 WorldPointToScreenPoint(platform::Vector3 worldPoint) const;

    // Stores both flags; the strip position only when it is not zero.
    void SetEnableUserInput(bool isEnabled, bool isDraggingBuilding = false,
                            platform::Vector3 interactionStripPosition3D = platform::Vector3());
    // The current state's OnGuiEvent while user input is allowed; else ignored.
    void HandleGUIEvent(KXGUIEvent& event);

    bool allowUserInput = true;
    bool isDraggingBuilding = false;
    platform::Vector3 interactionStripPosition3D;
    // The current state; a base state until the controller's states exist.
    std::shared_ptr<StateBehavior> state = std::make_shared<StateBehavior>();

  private:
    platform::Camera* camera = nullptr;
};

}  // namespace town
