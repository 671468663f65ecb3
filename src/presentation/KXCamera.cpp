#include "presentation/KXCamera.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace town {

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

}  // namespace town
