#include "presentation/KXCamera.h"

#include <algorithm>
#include <optional>
#include <string>

#include "backend/core/CirrantDebug.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCameraMixins.h"
#include "presentation/KXCameraStates.h"
#include "world/grid/Terrain.h"

namespace town {

namespace {

// The start position of the scene camera.
const platform::Vector3 kInitialPosition{KXCamera::INIT_CAMERA_X, KXCamera::INIT_CAMERA_Y,
                                         KXCamera::INIT_CAMERA_Z};

// The ground step of a screen step on an orthographic view looking down: the same everywhere
// on the screen, so it is worked out from the camera's axes. Two ground points far from the
// origin would give it too, but their difference loses the precision of floats. None for a
// perspective view and for one that does not look down at the ground.
std::optional<platform::Vector3> OrthographicGroundStep(const platform::Camera* camera,
                                                        platform::Vector2 screenStep) {
    if (camera == nullptr || !camera->orthographic || camera->transform() == nullptr)
        return std::nullopt;
    const platform::Rect pixels = camera->pixelRect();
    const platform::Transform& node = *camera->transform();
    const platform::Vector3 forward = node.forward();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f || forward.z > -1e-3f) return std::nullopt;
    const double height = 2.0 * static_cast<double>(camera->orthographicSize);
    const double across =
        static_cast<double>(screenStep.x) * height * camera->aspect() / pixels.width;
    const double along = static_cast<double>(screenStep.y) * height / pixels.height;
    const platform::Vector3 right = node.right();
    const platform::Vector3 up = node.up();
    double step[3];
    for (int i = 0; i < 3; ++i) step[i] = right[i] * across + up[i] * along;
    // Slid along the view direction down (or up) to the ground.
    const double slide = step[2] / forward.z;
    return platform::Vector3(static_cast<float>(step[0] - forward.x * slide),
                             static_cast<float>(step[1] - forward.y * slide), 0.0f);
}

}  // namespace

KXCamera::KXCamera(platform::Camera* sceneCamera) {
    xMoveScreenNumber =
        static_cast<int32_t>(static_cast<float>(platform::Screen::width()) * 0.125f);
    yMoveScreenNumber =
        static_cast<int32_t>(static_cast<float>(platform::Screen::height()) * 0.25f);
    camera = sceneCamera;
    allowUserInput = true;
    states[State::Paused] = std::make_shared<Paused>();
    states[State::AtRest] = std::make_shared<AtRest>();
    states[State::Stopping] = std::make_shared<Stopping>();
    states[State::Dragging] = std::make_shared<Dragging>();
    states[State::ZoomDragging] = std::make_shared<ZoomDragging>();
    states[State::AutoPanning] = std::make_shared<AutoPanning>();
    targetPosition = kInitialPosition;
    targetZoom = INIT_ORTHO_SIZE;
    if (camera != nullptr && camera->transform() != nullptr) {
        platform::Transform& node = *camera->transform();
        node.SetPosition(kInitialPosition);
        camera->orthographicSize = INIT_ORTHO_SIZE;
        // Up (1, 1, 1) lies in the vertical plane of the view direction, as CameraUp does, so
        // the view stands upright either way.
        node.LookAt(kInitialPosition + CameraDirectionDefinition(),
                    platform::Vector3(1.0f, 1.0f, 1.0f));
    }
    momentum = Momentum(4);
    state = states[State::Paused];
}

KXCamera::~KXCamera() = default;

platform::Vector2 KXCamera::ScreenCenter() const {
    if (camera == nullptr) return platform::Vector2(0.0f, 0.0f);
    const platform::Rect pixels = camera->pixelRect();
    return platform::Vector2(pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f);
}

platform::Vector2 KXCamera::WorldPointToScreenPoint(platform::Vector3 worldPoint) const {
    if (!camera) return platform::Vector2(0.0f, 0.0f);
    const platform::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return platform::Vector2(screen.x, static_cast<float>(platform::Screen::height()) - screen.y);
}

platform::Ray KXCamera::ScreenPointToRay(platform::Vector2 screenPoint) const {
    if (camera == nullptr) return platform::Ray();
    return camera->ScreenPointToRay(platform::Vector3(screenPoint.x, screenPoint.y, 0.0f));
}

platform::Vector3 KXCamera::ScreenPointToWorldPoint(const Terrain* terrain,
                                                    platform::Vector2 screenPoint) const {
    if (terrain == nullptr) return platform::Vector3::zero;
    platform::Vector3 point;
    Terrain::ComputeIntersection(ScreenPointToRay(screenPoint), point);
    return point;
}

platform::Vector3 KXCamera::ScreenSpaceToTerrainSpace(platform::Vector2 screenVector,
                                                      const Terrain* terrain) const {
    const float length = screenVector.magnitude();
    // A zero vector has no direction to take a unit step along.
    if (length == 0.0f) return platform::Vector3::zero;
    const platform::Vector2 unit = screenVector / length;
    if (terrain == nullptr) return platform::Vector3::zero;
    if (const std::optional<platform::Vector3> step = OrthographicGroundStep(camera, unit))
        return *step * length;
    const platform::Vector3 stepped = ScreenPointToWorldPoint(terrain, unit);
    const platform::Vector3 origin = ScreenPointToWorldPoint(terrain, platform::Vector2(0, 0));
    return (stepped - origin) * length;
}

void KXCamera::UpdateTransform(Session* /*session*/) {
    if (camera == nullptr || camera->transform() == nullptr) return;
    camera->transform()->SetPosition(targetPosition);
    camera->orthographicSize = std::clamp(targetZoom, ZoomConstrainedMixin::HARD_MIN_ORTHO_SIZE,
                                          ZoomConstrainedMixin::HARD_MAX_ORTHO_SIZE);
    camera->nearClipPlane = -NEAR_CLIP_PLANE_ZOOM_COEF * camera->orthographicSize;
}

void KXCamera::ResetCameraPosition() {
    CirrantDebug::Log("ResetCameraPosition");
    if (camera != nullptr && camera->transform() != nullptr)
        camera->transform()->SetPosition(kInitialPosition);
}

void KXCamera::StartCamera() {
    CirrantDebug::Log("StartCamera");
    ActivateStateMachine();
}

void KXCamera::StopCamera() {
    CirrantDebug::Log("StopCamera");
    PauseStateMachine();
}

void KXCamera::ActivateStateMachine() { state = states[State::AtRest]; }

void KXCamera::PauseStateMachine() { state = states[State::Paused]; }

void KXCamera::ChangeState(State newState) {
    const std::shared_ptr<StateBehavior> next = states[newState];
    if (next == state) return;
    if (state != nullptr) state->OnLeave(*this);
    state = next;
    if (state != nullptr) state->OnEnter(*this);
    // Taken out before the replay: the new state may store a touch of its own and change again.
    std::unique_ptr<KXGUIEvent> replay = std::move(deferredGuiEvent);
    if (replay != nullptr && !replay->used && state != nullptr) {
        replay->used = true;
        state->OnGuiEvent(*replay, *this);
    }
    deferredGuiEvent.reset();
}

void KXCamera::SetEnableUserInput(bool isEnabled, bool draggingBuilding,
                                  platform::Vector3 stripPosition) {
    allowUserInput = isEnabled;
    isDraggingBuilding = draggingBuilding;
    if (stripPosition.x != 0.0f || stripPosition.y != 0.0f || stripPosition.z != 0.0f) {
        interactionStripPosition3D = stripPosition;
    }
}

void KXCamera::AutoPanToPosition(platform::Vector2 worldTarget,
                                 float screenSafeZonePercentageHeight) {
    autoPanTargetLookAt = worldTarget;
    // Worked out afresh for this target: a pan under way, or one left without its hooks (the
    // camera stopped mid-pan), would otherwise go on to its old target.
    autoPanTargetCameraPosition.reset();
    safeZonePixels =
        (1.0f - screenSafeZonePercentageHeight) * static_cast<float>(platform::Screen::height());
    ChangeState(State::AutoPanning);
}

void KXCamera::OnUpdate(float dT, Session* session) {
    if (state != nullptr) state->OnUpdate(dT, session, *this);
    if (camera != nullptr && camera->transform() != nullptr)
        momentum.TrackForSmoothing(camera->transform()->position());
}

void KXCamera::HandleGUIEvent(KXGUIEvent& event) {
    if (!allowUserInput || state == nullptr) return;
    lastTouchPosition = event.position;
    state->OnGuiEvent(event, *this);
}

void KXCamera::ProcessExtraGuiEvent(KXGUIEvent& event) { HandleGUIEvent(event); }

void KXCamera::ResetCurrentState() {
    if (state != nullptr) state->OnResetState(*this);
}

}  // namespace town
