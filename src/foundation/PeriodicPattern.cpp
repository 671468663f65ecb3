/*
 * Sets the four public fields that describe a pattern, unchecked and as given.
 */
#include "foundation/PeriodicPattern.h"

namespace town {

void PeriodicPattern::Initialize(float minimum_, float maximum_, float period_, float timeOffset_) {
    minimum = minimum_;
    maximum = maximum_;
    period = period_;
    timeOffset = timeOffset_;
}

}  // namespace town
