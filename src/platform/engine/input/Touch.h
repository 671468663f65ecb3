// One finger's report for the current frame, as the input stage fills it.
#pragma once

#include "platform/engine/Vector2.h"

namespace town::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    // Screen pixels, origin at the bottom left.
    Vector2 position;
    // Movement since the previous frame's report (zero when the touch began).
    Vector2 deltaPosition;
    // Seconds since the previous frame's report (zero when the touch began).
    float deltaTime = 0.0f;
    // 1 for a single touch; 2, 3, ... for quick repeated taps at the same place.
    int tapCount = 1;
};

}  // namespace town::platform
