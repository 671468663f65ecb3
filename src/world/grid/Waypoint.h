// A route target for wandering walkers that follows one world object.
#pragma once

#include "platform/engine/Vector2.h"

namespace town {

class Simulated;

// Holds the object without owning it; the world drops the waypoint before the object.
class Waypoint {
  public:
    explicit Waypoint(Simulated& sim) : sim(&sim) {}

    // The object's point of interest now.
    platform::Vector2 Position() const;

    Simulated* sim;
};

}  // namespace town
