// How a world object reaches a service of the game that made its world, and the world of a
// session for the callbacks that hold only the session.
#pragma once

#include <string_view>

#include "gamestate/GameServices.h"
#include "world/simulation/Simulation.h"

namespace town {

class Session;

// The world's service of that bundle member; null in a bare world or while none is installed.
template <auto Member>
auto* ServiceOf(const Simulation& world) {
    return world.services ? (world.services->*Member).get() : nullptr;
}

// Whether the game's feature is on; off in a bare world.
inline bool FeatureOn(const Simulation& world, std::string_view feature) {
    const UnlockService* unlocks = ServiceOf<&GameServices::unlocks>(world);
    return unlocks && unlocks->CheckFeature(feature);
}

// The session's game world; null when none.
Simulation* WorldOf(Session& session);

}  // namespace town
