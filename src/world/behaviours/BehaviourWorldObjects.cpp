/*
 * Answers world-object requests by forwarding each to the static function of the matching
 * behaviour: building, resident, treasure, wanderer or annex. Nothing is kept between calls; the
 * simulation passed in is the one worked on.
 */
#include "world/behaviours/BehaviourWorldObjects.h"

#include "world/behaviours/SimulatedAnnex.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/behaviours/SimulatedTreasure.h"
#include "world/behaviours/SimulatedWanderer.h"

namespace town {

std::shared_ptr<Simulated> BehaviourWorldObjects::LoadBuilding(
    const std::shared_ptr<Entity>& building, Simulation& simulation,
    const platform::Vector2& position, bool flip, uint64_t utcNow) {
    return Simulated::Building::Load(building, simulation, position, flip, utcNow);
}

// Spreads the fields of load over the loader's separate arguments, so a field added there has no
// effect until it is passed on here too.
Simulated* BehaviourWorldObjects::LoadResident(const std::shared_ptr<Entity>& resident,
                                               const ResidentLoad& load, Simulation& simulation,
                                               uint64_t utcNow) {
    // The shared pointer from Load ends with this statement. The raw result is usable only while
    // another owner keeps the resident alive.
    return Simulated::Resident::Load(resident, load.residence, load.wishExpiresAt, load.hungerId,
                                     load.prevHungerId, load.nextHungerTime, load.fullnessLength,
                                     nullptr, simulation, utcNow)
        .get();
}

std::shared_ptr<Simulated> BehaviourWorldObjects::LoadTreasure(const std::shared_ptr<Entity>& chest,
                                                               Simulation& simulation,
                                                               const platform::Vector2& position,
                                                               uint64_t utcNow) {
    return Simulated::Treasure::Load(chest, simulation, position, utcNow);
}

// Makes the same call as BehaviourLoaders::LoadWanderer, so a change to the loader's parameters
// touches both.
std::shared_ptr<Simulated> BehaviourWorldObjects::LoadWanderer(
    const std::shared_ptr<Entity>& wanderer, std::optional<uint64_t> hideExpiresAt,
    std::optional<bool> disableFlee, Simulation& simulation, uint64_t utcNow) {
    return Simulated::Wanderer::Load(wanderer, hideExpiresAt, disableFlee, simulation, utcNow);
}

void BehaviourWorldObjects::ExtendAnnex(Simulated& building, Simulation& simulation) {
    Simulated::Annex::Extend(building, simulation);
}

void BehaviourWorldObjects::AdjustWorkerPosition(Simulated& building, Simulation& simulation) {
    Simulated::Building::AdjustWorkerPosition(building, simulation);
}

}  // namespace town
