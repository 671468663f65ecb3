/*
 * Forwards each swarm service call to the process-wide SwarmManager, fetched anew through Instance
 * every time, so a call made after Cleanup reaches a new manager rather than a stale one.
 */
#include "economy/swarm/SwarmResidents.h"

#include "economy/swarm/SwarmManager.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

void SwarmResidents::AddResident(const std::shared_ptr<ResidentEntity>& resident) {
    SwarmManager::Instance()->AddResident(resident);
}

void SwarmResidents::RemoveResident(Simulated& resident, Simulated* building) {
    // Only a Simulated that holds a ResidentEntity is passed on; for another one the building's
    // stored resident is not forgotten either.
    if (resident.HasEntity<ResidentEntity>())
        SwarmManager::Instance()->RemoveResident(resident.GetEntity<ResidentEntity>(), building);
}

void SwarmResidents::StoreResident(Simulation& simulation,
                                   const std::shared_ptr<ResidentEntity>& resident) {
    SwarmManager::Instance()->StoreResident(simulation, resident);
}

}  // namespace town
