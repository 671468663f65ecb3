// The nine anchor points of a sprite or screen anchor.
#pragma once

namespace town {

enum class SpritePivot {
    LowerCenter = 0,
    LowerLeft = 1,
    LowerRight = 2,
    MiddleCenter = 3,
    MiddleLeft = 4,
    MiddleRight = 5,
    UpperCenter = 6,
    UpperLeft = 7,
    UpperRight = 8,
};

}  // namespace town
