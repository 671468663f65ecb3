// The swarm service answered by the crowd manager.
#pragma once

#include <memory>

#include "economy/swarm/SwarmService.h"

namespace town {

class GameSwarm : public SwarmService {
  public:
    void StoreResident(Simulation& simulation,
                       const std::shared_ptr<ResidentEntity>& resident) override;
};

}  // namespace town
