// A time pattern that holds one value at every time.
#pragma once

#include "foundation/PeriodicPattern.h"

namespace town {

class ConstantPattern : public PeriodicPattern {
  public:
    explicit ConstantPattern(float constant) : constant(constant) {}

    float ValueAtTime(float) override { return constant; }

    float constant;
};

}  // namespace town
