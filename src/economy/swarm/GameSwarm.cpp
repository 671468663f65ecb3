/*
 * Forwards the service call to the one shared SwarmManager, which is created on first use.
 */
#include "economy/swarm/GameSwarm.h"

#include "economy/swarm/SwarmManager.h"

namespace town {

void GameSwarm::StoreResident(Simulation& simulation,
                              const std::shared_ptr<ResidentEntity>& resident) {
    SwarmManager::Instance()->StoreResident(simulation, resident);
}

}  // namespace town
