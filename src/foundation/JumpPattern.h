// A bouncing jump: a parabola from take-off to landing, then a squash while it sits on the ground.
#pragma once

#include <memory>

#include "foundation/PeriodicPattern.h"
#include "platform/engine/Vector2.h"

namespace town {

class JumpPattern : public PeriodicPattern {
  public:
    // gravity < 0 and height > 0 make a real jump; other inputs, or a cycle (jump plus stick
    // time) of 0, give a pattern that stays at 0 with the start scale.
    JumpPattern(float gravity, float height, float collisionStickTime, float squishFactor,
                float percentOffset, float now, platform::Vector2 inStartScale);
    JumpPattern(float gravity, float height);

    // The height at atTime; squish is the scale to draw with (the start scale while airborne).
    float ValueAndSquishAtTime(float atTime, platform::Vector2& squish);
    float ValueAtTime(float atTime) override;

    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float collisionStickTime = 0.0f;
    std::shared_ptr<PeriodicPattern> squisher;
    platform::Vector2 startScale;

  private:
    bool usable_ = false;
};

}  // namespace town
