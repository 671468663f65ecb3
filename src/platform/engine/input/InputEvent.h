// One timed change of the input devices: a finger, key or mouse button going down, moving or up,
// a turn of the mouse wheel, or a new acceleration reading. Input sources hand these to the input
// stage in time order.
#pragma once

#include <optional>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/input/KeyCode.h"

namespace town::platform {

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        Acceleration,
        MouseWheel
    };

    // Seconds on the engine's clock.
    double time = 0.0;
    Kind kind = Kind::TouchDown;
    // Finger id for touches, button (0 left, 1 right, 2 middle) for the mouse.
    int id = 0;
    KeyCode key = KeyCode::Escape;
    // Screen pixels, origin at the bottom left. Required for downs and moves of fingers and for
    // mouse moves; an up without one happens where the finger or mouse already is.
    std::optional<Vector2> position;
    // In units of gravity.
    Vector3 acceleration;
    // Wheel steps: positive away from the user.
    float wheelSteps = 0.0f;
};

}  // namespace town::platform
