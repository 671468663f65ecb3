// A float that varies with the presentation clock: base of the constant, wave and jump patterns.
#pragma once

namespace town {

class PeriodicPattern {
  public:
    PeriodicPattern() = default;
    virtual ~PeriodicPattern() = default;

    void Initialize(float minimum, float maximum, float period, float timeOffset);
    // atTime is in seconds of the same clock the pattern was made with.
    virtual float ValueAtTime(float atTime) = 0;

    float period = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
    float timeOffset = 0.0f;
};

}  // namespace town
