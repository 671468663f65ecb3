/*
 * Names a camera's current state by comparing its state pointer with the objects in its state map,
 * not by a stored enum value. A new State therefore needs a row in the table too, or it is
 * reported as "none".
 */
#include "presentation/KXCameraStateName.h"

#include <utility>

namespace town {

std::string KXCameraStateName(const KXCamera& camera) {
    using State = KXCamera::State;
    // clang-format off
    static const std::pair<State, const char*> kNames[] = {
        {State::Paused, "Paused"},
        {State::AtRest, "AtRest"},
        {State::Stopping, "Stopping"},
        {State::Dragging, "Dragging"},
        {State::ZoomDragging, "ZoomDragging"},
        {State::AutoPanning, "AutoPanning"},
    };
    // clang-format on
    for (const auto& [state, name] : kNames) {
        auto it = camera.states.find(state);
        if (it != camera.states.end() && it->second == camera.state) return name;
    }
    return "none";
}

}  // namespace town
