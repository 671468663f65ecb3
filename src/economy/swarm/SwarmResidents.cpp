#include "economy/swarm/SwarmResidents.h"

#include "economy/swarm/SwarmManager.h"

namespace town {

void SwarmResidents::AddResident(const std::shared_ptr<ResidentEntity>& resident) {
    SwarmManager::Instance()->AddResident(resident);
}

}  // namespace town
