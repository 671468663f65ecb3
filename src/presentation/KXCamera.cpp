#include "presentation/KXCamera.h"

#include <string>

#include "backend/core/CirrantDebug.h"
#include "foundation/TextFormat.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace town {

KXCamera::KXCamera(platform::Camera* sceneCamera) : camera(sceneCamera) {
    for (State each : {State::Paused, State::AtRest, State::Stopping, State::Dragging,
                       State::ZoomDragging, State::AutoPanning})
        states[each] = std::make_shared<StateBehavior>();
    state = states[State::Paused];
}

platform::Vector2 KXCamera::WorldPointToScreenPoint(platform::Vector3 worldPoint) const {
    if (!camera) return platform::Vector2(0.0f, 0.0f);
    const platform::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return platform::Vector2(screen.x, static_cast<float>(platform::Screen::height()) - screen.y);
}

void KXCamera::SetEnableUserInput(bool isEnabled, bool draggingBuilding,
                                  platform::Vector3 stripPosition) {
    allowUserInput = isEnabled;
    isDraggingBuilding = draggingBuilding;
    if (stripPosition.x != 0.0f || stripPosition.y != 0.0f || stripPosition.z != 0.0f) {
        interactionStripPosition3D = stripPosition;
    }
}

void KXCamera::HandleGUIEvent(KXGUIEvent& event) {
    if (allowUserInput && state != nullptr) state->OnGuiEvent(event, *this);
}

void KXCamera::OnUpdate(float dT, Session* session) {
    if (state != nullptr) state->OnUpdate(dT, session, *this);
}

void KXCamera::StartCamera() {
    CirrantDebug::Log("StartCamera");
    state = states[State::AtRest];
}

void KXCamera::StopCamera() {
    CirrantDebug::Log("StopCamera");
    state = states[State::Paused];
}

}  // namespace town
