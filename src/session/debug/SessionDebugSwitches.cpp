/*
 * Reads the free placement switch from the world's debug manager on each call, without caching it.
 */
#include "session/debug/SessionDebugSwitches.h"

#include "session/debug/DebugManager.h"
#include "world/simulation/Simulation.h"

namespace town {

bool SessionDebugSwitches::FreePlacement(const Simulation& world) const {
    return world.TheDebugManager() && world.TheDebugManager()->debugPlaceObjects;
}

}  // namespace town
