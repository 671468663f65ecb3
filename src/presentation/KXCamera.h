// The world camera's controller: its state machine, the frozen screen buffer, its viewing
// constants and its standard billboard rule.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/engine/Ray.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/BillboardDelegate.h"
#include "presentation/Momentum.h"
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
class Terrain;

// A leaf header, so that the session drives its camera. Made paused; the session updates it once
// a frame and hands it the touches no GUI element consumed. The camera is orthographic and looks
// along CameraDirectionDefinition; its orthographic size is the zoom (smaller is closer). An
// automatic pan and the edge scroll step a fixed distance a frame, whatever its length; the
// glide and its friction scale with the frame time.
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

    // A state of the camera's state machine; every hook of the base does nothing.
    class StateBehavior {
      public:
        virtual ~StateBehavior() = default;
        virtual void OnEnter(KXCamera& camera) {}
        virtual void OnLeave(KXCamera& camera) {}
        virtual void OnUpdate(float dT, Session* session, KXCamera& camera) {}
        virtual void OnResetState(KXCamera& camera) {}
        virtual void OnGuiEvent(KXGUIEvent& event, KXCamera& camera) {}
    };

    // The states (presentation/KXCameraStates.h): Stopping is an AtRest for its touches, and
    // ZoomDragging a Dragging.
    class Paused;
    class AtRest;
    class Stopping;
    class Dragging;
    class ZoomDragging;
    class AutoPanning;
    // What the moving states share (presentation/KXCameraMixins.h): the glide's friction, the
    // zoom bounds and the pan bounds.
    class FrictionMixin;
    class ZoomConstrainedMixin;
    class PanConstrainedMixin;

    // Where a new camera stands and how far it sees.
    static constexpr float INIT_CAMERA_X = 820.0f;
    static constexpr float INIT_CAMERA_Y = 520.0f;
    static constexpr float INIT_CAMERA_Z = 150.0f;
    static constexpr float INIT_ORTHO_SIZE = 150.0f;
    // Near clip plane = -coefficient x orthographic size, so the camera also sees what stands
    // behind it.
    static constexpr float NEAR_CLIP_PLANE_ZOOM_COEF = 1.5f;
    // Zoom change per pixel of finger-distance change.
    static constexpr float PINCH_SCALE = 0.2f;
    // The frame time velocities are measured in.
    static constexpr float EXPECTED_UPDATE_PERIOD = 1.0f / 60.0f;
    // The camera up vector billboards are turned with (CameraUp).
    static inline const platform::Vector3 up{0.4f, 0.4f, 0.9f};
    // World units per art pixel, and its inverse.
    static constexpr float PIXEL_TO_WORLD = 0.1302f;
    static constexpr double WORLD_TO_PIXEL = 7.680491551459292;

    // The world camera's facing (WorldCameraFacing), under the names the camera gives them.
    static platform::Vector3 CameraDirectionDefinition() { return WorldCameraFacing::Direction(); }
    static platform::Vector3 CameraUp() { return WorldCameraFacing::Up(); }
    static void BillboardDefinition(platform::Transform& node, IDisplayController& display) {
        WorldCameraFacing::Billboard(node, display);
    }

    // A camera controller without a scene camera yet. Not Camera::main(): while the world has
    // no camera of its own that is the GUI view's, which the controller would move.
    KXCamera() : KXCamera(nullptr) {}
    // A camera controller over that scene camera (not owned); puts it at the start position,
    // turned along the camera direction, and is paused.
    explicit KXCamera(platform::Camera* sceneCamera);
    ~KXCamera();
    KXCamera(const KXCamera&) = delete;
    KXCamera& operator=(const KXCamera&) = delete;

    // The scene camera; null when there is none.
    platform::Camera* SceneCamera() const { return camera; }
    // The centre of the scene camera's pixel rectangle (origin bottom-left); zero without one.
    platform::Vector2 ScreenCenter() const;
    // The camera's screen point of the world point with y turned over: (x, screen height - y),
    // origin top-left. Zero without a scene camera.
    platform::Vector2 WorldPointToScreenPoint(platform::Vector3 worldPoint) const;
    // The camera ray through a pixel (origin bottom-left); a default ray without a scene camera.
    platform::Ray ScreenPointToRay(platform::Vector2 screenPoint) const;
    // Where the ray through the pixel meets the ground; zero without a terrain. A ray along the
    // ground or pointing away from it gives the ray's origin.
    platform::Vector3 ScreenPointToWorldPoint(const Terrain* terrain,
                                              platform::Vector2 screenPoint) const;
    // The ground displacement for a screen vector (pixels): the ground step of its unit vector
    // from pixel (0, 0), times its length. A zero vector gives zero.
    platform::Vector3 ScreenSpaceToTerrainSpace(platform::Vector2 screenVector,
                                                const Terrain* terrain) const;
    // Writes the target to the scene camera: position, orthographic size (clamped to the hard
    // zoom range) and near clip plane.
    void UpdateTransform(Session* session);
    // Logged; puts the scene camera at the start position, leaving the target as it is.
    void ResetCameraPosition();

    // Logged; the state becomes AtRest, or Paused, without the states' hooks.
    void StartCamera();
    void StopCamera();
    // The same, without the log.
    void ActivateStateMachine();
    void PauseStateMachine();
    // Leaves the current state and enters the new one, which is handed the deferred touch when
    // one waits unused; nothing at all when the new state is the current one.
    void ChangeState(State newState);

    // Stores both flags; the strip position only when it is not zero.
    void SetEnableUserInput(bool isEnabled, bool isDraggingBuilding = false,
                            platform::Vector3 interactionStripPosition3D = platform::Vector3());
    // Pans by itself until the ground point lies within the safe zone of the screen centre:
    // (1 - fraction) x screen height pixels. Callers pass 0.75.
    void AutoPanToPosition(platform::Vector2 worldTarget, float screenSafeZonePercentageHeight);
    // The current state's update, then the scene camera's position tracked for the glide; dT is
    // the real time since the session's previous update.
    void OnUpdate(float dT, Session* session);
    // The current state's OnGuiEvent while user input is allowed; else ignored.
    void HandleGUIEvent(KXGUIEvent& event);
    // The same: the moving modes feed saved touches through it.
    void ProcessExtraGuiEvent(KXGUIEvent& event);
    // The current state's OnResetState: a drag restarts from where the camera is now.
    void ResetCurrentState();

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

    // The ground point an automatic pan brings to the screen centre, and the camera position
    // that does it (worked out on the pan's first update, cleared when the pan ends).
    platform::Vector2 autoPanTargetLookAt;
    std::optional<platform::Vector3> autoPanTargetCameraPosition;
    float safeZonePixels = 0.0f;
    // The pan ends once its remaining distance squared is at most this.
    float safeDistanceWorldSqrd = 0.0f;
    // The camera position the next drag step is added to.
    platform::Vector3 previousDragPosition;
    // The pending drag in screen pixels (previous finger point minus current).
    platform::Vector2 touchDragVectorScreen;
    // The last finger point (or pinch centre) of the drag.
    std::optional<platform::Vector2> previousTouchDragCenter;
    // A drag vector waits for the next update.
    bool dragNeedsUpdate = false;
    // Widths of the edge-scroll zones in pixels, taken at construction.
    int32_t xMoveScreenNumber = 0;
    int32_t yMoveScreenNumber = 0;
    // Edge-scroll steps in screen pixels per frame, from the target zoom when the drag began.
    platform::Vector2 moveCamLeft;
    platform::Vector2 moveCamRight;
    platform::Vector2 moveCamUp;
    platform::Vector2 moveCamDown;
    // The scene camera (not owned).
    platform::Camera* camera = nullptr;
    // Where the camera is to be; written to the scene camera by UpdateTransform.
    platform::Vector3 targetPosition;
    Momentum momentum{4};
    // The wished orthographic size.
    float targetZoom = INIT_ORTHO_SIZE;
    bool allowUserInput = true;
    // A building is being dragged: edge scrolling and the interaction strip's rule apply.
    bool isDraggingBuilding = false;
    // World position of the interaction strip to keep on screen.
    platform::Vector3 interactionStripPosition3D;
    // Debug switch: no bounds of any kind.
    bool freeCameraMode = false;
    // The current state, and one object per state, made with the camera.
    std::shared_ptr<StateBehavior> state;
    std::map<State, std::shared_ptr<StateBehavior>> states;
    // The touch that made a state change, replayed into the new state; none when null.
    std::unique_ptr<KXGUIEvent> deferredGuiEvent;
    // The pinch: orthographic size and finger distance at its first event, and the distance's
    // change since.
    float initialOrthoSize = 0.0f;
    float pinchDiff = 0.0f;
    std::optional<float> initialPinchMagnitude;

    // Where the last touch handed to the camera was (origin bottom-left): the finger that edge
    // scrolling follows.
    platform::Vector2 lastTouchPosition;
};

}  // namespace town
