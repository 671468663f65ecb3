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

// Where the pivot lies across the rectangle: 0 left, 0.5 centre, 1 right.
constexpr float PivotX(SpritePivot pivot) {
    switch (pivot) {
        case SpritePivot::LowerLeft:
        case SpritePivot::MiddleLeft:
        case SpritePivot::UpperLeft:
            return 0.0f;
        case SpritePivot::LowerRight:
        case SpritePivot::MiddleRight:
        case SpritePivot::UpperRight:
            return 1.0f;
        default:
            return 0.5f;
    }
}

// Where the pivot lies up the rectangle: 0 bottom, 0.5 middle, 1 top.
constexpr float PivotY(SpritePivot pivot) {
    switch (pivot) {
        case SpritePivot::LowerCenter:
        case SpritePivot::LowerLeft:
        case SpritePivot::LowerRight:
            return 0.0f;
        case SpritePivot::UpperCenter:
        case SpritePivot::UpperLeft:
        case SpritePivot::UpperRight:
            return 1.0f;
        default:
            return 0.5f;
    }
}

}  // namespace town
