// Thresholds of the finger-gesture recogniser.
#pragma once

namespace town::platform {

struct GestureSettings {
    // Seconds a finger must stay down, without dragging, for a long press.
    double longPressDuration = 1.0;
    // Pixels a finger must move from where it went down before a drag begins; within it a
    // release is a tap.
    float moveTolerance = 8.0f;
    // Pixels the distance between two fingers must change before a pinch begins.
    float pinchTolerance = 8.0f;
};

}  // namespace town::platform
