/*
 * Each curve is start plus the full change times a factor that is 0 at t = 0 and 1 at t = 1.
 */
#include "foundation/Easing.h"

#include <cmath>
#include <numbers>

namespace town {

float Easing::Linear(float start, float end, float t) { return start + (end - start) * t; }

float Easing::EaseInBack(float start, float end, float t) {
    constexpr float s = 1.70158f;
    return start + (end - start) * t * t * ((s + 1.0f) * t - s);
}

float Easing::EaseOutBack(float start, float end, float t) {
    constexpr float s = 1.4f;
    const float u = t - 1.0f;
    return start + (end - start) * (u * u * ((s + 1.0f) * u + s) + 1.0f);
}

float Easing::EaseOutElastic(float start, float end, float t) {
    const float change = end - start;
    if (t == 0.0f) return start;
    // Here the formula would still be about 0.0005 of the change off, so the end is returned
    // exactly.
    if (t == 1.0f) return end;
    // Period 0.3 of the duration, amplitude the full change.
    constexpr float period = 0.3f;
    constexpr float shift = period / 4.0f;
    return change * std::pow(2.0f, -10.0f * t) *
               std::sin((t - shift) * (2.0f * std::numbers::pi_v<float>) / period) +
           change + start;
}

float Easing::EaseInCirc(float start, float end, float t) {
    // Past t = 1 the root is of a negative number and gives NaN.
    return -(end - start) * (std::sqrt(1.0f - t * t) - 1.0f) + start;
}

}  // namespace town
