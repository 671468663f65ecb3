/*
 * Answers with the followed object's point of interest, read afresh on each call.
 */
#include "world/grid/Waypoint.h"

#include "world/simulation/Simulated.h"

namespace town {

platform::Vector2 Waypoint::Position() const { return sim->PointOfInterest(); }

}  // namespace town
