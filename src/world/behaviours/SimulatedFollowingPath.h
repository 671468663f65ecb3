// The shared base of every walking state: a budgeted tile search a slice per step, then the walk
// along the found route at the object's speed.
#pragma once

#include <cstdint>

#include "world/simulation/Simulated.h"

namespace town {

// Keeps nothing itself: the search ("pathing"), its goal ("pathGoal"), the route ("path"), the
// speed ("speed") and the route's speed factor ("speed.variance") are the object's variables,
// so one state object serves every walker.
class Simulated::FollowingPath {
  public:
    // Cells a search may expand per object and step.
    static constexpr int32_t PATHING_BUDGET = 200;
    // A route node counts as reached within 10 world units (compared squared).
    static constexpr float TOLSQ = 100.0f;

    virtual ~FollowingPath() = default;

    // Added to "speed"; none here.
    virtual float GetSpeedAddition(Simulated& simulated);

    // A route is stored in "path".
    bool PathFound(Simulation& simulation, Simulated& simulated);
    // One slice of the search in "pathing". A failed search empties the object's delivered
    // commands, sends it ABORT and is dropped, so commands that come later are kept.
    static void FindPath(Simulation& simulation, Simulated& simulated);
    // One step of walking; true on arrival (the object is then warped onto its position).
    bool FollowPath(Simulation& simulation, Simulated& simulated);
    // Searches until a route is found, then walks it; on arrival drops the command in hand and
    // answers true.
    bool FollowPathSimulate(Simulation& simulation, Simulated& simulated);
    // Starts a search to a random waypoint on bought land (up to 100 draws); none found leaves
    // the object without a search.
    static void GetWaypointPath(Simulation& simulation, Simulated& simulated);
    // Wanders from waypoint to waypoint without end.
    void RandomWanderSimulate(Simulation& simulation, Simulated& simulated);
    // A uniform factor in [0.95, 1.05] from the shared random source.
    static float GetMovespeedVariance();

    // Neither a route nor a running search: a failed search, or no walk started.
    static bool Stranded(const Simulated& simulated);
};

}  // namespace town
