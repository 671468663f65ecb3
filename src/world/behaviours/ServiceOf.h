// The world behaviours' way to a game service: through the bundle their world holds.
#pragma once

#include <memory>

#include "gamestate/GameServices.h"
#include "world/simulation/Simulation.h"

namespace town {

// The world's service held in that member of the bundle; null in a bare world (no bundle) or
// while the bundle holds none, and the caller then skips the step.
template <class Service>
Service* ServiceOf(const Simulation& simulation, std::unique_ptr<Service> GameServices::*member) {
    return simulation.services ? (simulation.services->*member).get() : nullptr;
}

}  // namespace town
