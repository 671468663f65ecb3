// A state that moves its resting object's drawing by an offset every frame.
#pragma once

#include "platform/engine/Vector3.h"
#include "world/simulation/Simulated.h"

namespace town {

// Used while the object's FORCE_ANIMATE_ACTION flag is set.
class Simulated::Animated {
  public:
    virtual ~Animated() = default;
    // The offset of this frame's drawing, in world units.
    virtual platform::Vector3 Animate(Simulation& simulation, Simulated& simulated) = 0;
};

}  // namespace town
