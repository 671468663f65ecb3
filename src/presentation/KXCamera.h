// The world camera's controller: its state machine, the frozen screen buffer, its viewing
// constants and its standard billboard rule.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/BillboardDelegate.h"
#include "presentation/WorldCameraFacing.h"

namespace town {

namespace platform {
class Camera;
class RenderTexture;
class SceneObject;
using SceneObjectPtr = std::shared_ptr<SceneObject>;
}  // namespace platform
class KXGUIEvent;
class Session;

// A leaf header, so that the session drives its camera. Made paused; the session updates it once
// a frame and hands it the touches no GUI element consumed.
class KXCamera {
  public:
    enum class State : int32_t {
        Paused = 0,
        AtRest = 1,
        Stopping = 2,
        Dragging = 3,
        ZoomDragging = 4,
        AutoPanning = 5,
    };

    // A state of the camera's state machine; every hook of the base does nothing, and so far
    // every state is such a base.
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

    KXCamera() : KXCamera(nullptr) {}
    // A camera controller over that scene camera (not owned).
    explicit KXCamera(platform::Camera* sceneCamera);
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
    // The current state's update; dT is the real time since the session's previous update.
    void OnUpdate(float dT, Session* session);
    // Logged; the state becomes AtRest, or Paused, without the states' hooks.
    void StartCamera();
    void StopCamera();

    // The frozen screen buffer (KXCameraScreenBuffer.cpp): while a full-screen window covers
    // the town, the world is drawn once into a texture shown on a quad before the GUI camera.
    // Freezes the world view behind a full-screen window: the scene camera is disabled, the
    // distance logged and the camera stopped.
    void TurnOnScreenBuffer(float zDist = 18.0f);
    // The scene camera enabled again and the camera started.
    void TurnOffScreenBuffer();
    // Logs whether the scene camera is enabled; true when there is one and it is disabled.
    bool ScreenBufferOn() const;
    // Makes the texture and the quad when they do not exist yet, places the quad zDist ahead
    // of the GUI camera and points the scene camera at the texture.
    void PrepareSwitchToReducedBuffer(float zDist);
    // The screen's size, halved on Low texture detail; 24-bit depth, clamped, bilinear.
    static std::shared_ptr<platform::RenderTexture> CreateScreenRenderTexture();
    // "FullScreenQuad" on "__GUI__" under the main GUI view's camera, showing the texture.
    static platform::SceneObjectPtr CreateFullScreenQuad();
    // Made on first need and kept for the life of the process.
    static std::shared_ptr<platform::RenderTexture> screenRenderTexture;
    static platform::SceneObjectPtr fullScreenQuad;

    bool allowUserInput = true;
    bool isDraggingBuilding = false;
    platform::Vector3 interactionStripPosition3D;
    // One object per state, made with the camera; and the current one.
    std::map<State, std::shared_ptr<StateBehavior>> states;
    std::shared_ptr<StateBehavior> state;

  private:
    platform::Camera* camera = nullptr;
};

}  // namespace town
