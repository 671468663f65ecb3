/*
 * Evaluates a cosine swinging around the midpoint of its two limits.
 */
#include "foundation/Sinusoid.h"

#include <cmath>

namespace town {

Sinusoid::Sinusoid(float minimum_, float maximum_, float period_, float timeOffset_) {
    Initialize(minimum_, maximum_, period_, period_ * 0.5f + timeOffset_);
}

float Sinusoid::ValueAtTime(float atTime) {
    if (period == 0.0f) return minimum;
    const float half = (maximum - minimum) * 0.5f;
    const float middle = minimum + half;
    // The single-precision value of 2 pi, divided first.
    const float w = 6.2831855f / period;
    // Limits 2 and 6, period 4, offset 0: time 0 gives 4 + 2 * cos(pi) = 2, time 2 gives 6.
    return middle + half * std::cos(w * (timeOffset + atTime));
}

}  // namespace town
