// A cosine wave between a minimum and a maximum, at its minimum when the offset time has passed.
#pragma once

#include "foundation/PeriodicPattern.h"

namespace town {

class Sinusoid : public PeriodicPattern {
  public:
    // Half a period is added to the offset so the wave starts at its minimum.
    Sinusoid(float minimum, float maximum, float period, float timeOffset);

    // A period of 0 has no wave: the minimum at every time.
    float ValueAtTime(float atTime) override;
};

}  // namespace town
