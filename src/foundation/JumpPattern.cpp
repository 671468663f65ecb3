/*
 * Derives a parabola from gravity and height, then maps a time onto a repeating cycle of flight
 * and ground contact. The constructor judges its inputs once, in usable_. When that is false, the
 * value methods return 0 before any division by the cycle.
 */
#include "foundation/JumpPattern.h"

#include <cmath>

#include "foundation/CommonUtils.h"
#include "foundation/ConstantPattern.h"
#include "foundation/MVMath.h"
#include "foundation/Sinusoid.h"

namespace town {

JumpPattern::JumpPattern(float gravity, float height, float collisionStickTime_, float squishFactor,
                         float percentOffset, float now, platform::Vector2 inStartScale) {
    a = gravity * 0.5f;
    // With gravity -8 and height 4, a is -4, period 2 and b 8: the curve is 0 at both ends and 4
    // at time 1.
    period = std::sqrt(height * -4.0f / a);
    b = -(period * a);
    c = 0.0f;
    minimum = 0.0f;
    maximum = height;
    collisionStickTime = collisionStickTime_;
    startScale = inStartScale;
    // Puts the phase at time now at percentOffset of the flight.
    timeOffset = period * percentOffset - now;
    if (CommonUtils::IsNonScalingDevice()) {
        squisher = std::make_shared<ConstantPattern>(1.0f);
    } else {
        squisher = std::make_shared<Sinusoid>(0.0f, squishFactor, collisionStickTime, 0.0f);
    }
    const float cycle = period + collisionStickTime;
    usable_ = gravity < 0.0f && height > 0.0f && std::isfinite(period) && cycle != 0.0f &&
              std::isfinite(cycle);
}

JumpPattern::JumpPattern(float gravity, float height)
    : JumpPattern(gravity, height, 0.0f, 1.0f, 0.0f, 0.0f, platform::Vector2(1.0f, 1.0f)) {}

float JumpPattern::ValueAndSquishAtTime(float atTime, platform::Vector2& squish) {
    squish = startScale;
    if (!usable_) return 0.0f;
    float phase = std::fmod(timeOffset + atTime, period + collisionStickTime);
    if (phase > period) {
        if (!CommonUtils::IsNonScalingDevice()) {
            const float v = squisher->ValueAtTime(phase - period);
            // From start scale (1, 1), a v of 0.4 gives 1.3 wide and 0.6 high.
            squish = platform::Vector2(startScale.x + v * 0.75f, startScale.y - v);
        }
        phase = 0.0f;
    }
    return MVMath::Quadratic(a, b, c, phase);
}

float JumpPattern::ValueAtTime(float atTime) {
    platform::Vector2 squish;
    return ValueAndSquishAtTime(atTime, squish);
}

}  // namespace town
