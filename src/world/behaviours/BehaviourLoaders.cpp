/*
 * Passes a wanderer load on to the wanderer behaviour's own loader, so callers need only the
 * service interface.
 */
#include "world/behaviours/BehaviourLoaders.h"

#include "world/behaviours/SimulatedWanderer.h"

namespace town {

// An empty optional is handed on as empty, with no default put in its place.
std::shared_ptr<Simulated> BehaviourLoaders::LoadWanderer(const std::shared_ptr<Entity>& wanderer,
                                                          std::optional<uint64_t> hideExpiresAt,
                                                          std::optional<bool> disableFlee,
                                                          Simulation& simulation, uint64_t utcNow) {
    return Simulated::Wanderer::Load(wanderer, hideExpiresAt, disableFlee, simulation, utcNow);
}

}  // namespace town
