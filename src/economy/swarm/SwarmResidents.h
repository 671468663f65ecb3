// The swarm service answered by the process's crowd manager.
#pragma once

#include "economy/swarm/SwarmService.h"

namespace town {

class SwarmResidents : public SwarmService {
  public:
    void AddResident(const std::shared_ptr<ResidentEntity>& resident) override;
    void RemoveResident(Simulated& resident, Simulated* building) override;
    void StoreResident(Simulation& simulation,
                       const std::shared_ptr<ResidentEntity>& resident) override;
};

}  // namespace town
