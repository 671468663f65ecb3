// A route target for wandering walkers that follows one world object.
#pragma once

#include "platform/engine/Vector2.h"

namespace town {

class Simulated;

// Holds the object without owning it; the world drops the waypoint before the object. Written
// over any object type with a PointOfInterest(); the world's Waypoint follows a world object.
template <class Object>
class WaypointOf {
  public:
    explicit WaypointOf(Object& sim) : sim(&sim) {}

    // The object's point of interest now.
    platform::Vector2 Position() const { return sim->PointOfInterest(); }

    Object* sim;
};

class Waypoint final : public WaypointOf<Simulated> {
  public:
    using WaypointOf::WaypointOf;
};

}  // namespace town
