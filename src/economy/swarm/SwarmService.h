// The crowd of residents walking the town: the world behaviours ask, the economy's crowd manager
// answers.
#pragma once

#include <memory>

namespace town {

class ResidentEntity;

// Service: a world's Simulation::services->swarm. Without the service (a bare world) a resident
// joins no crowd.
class SwarmService {
  public:
    virtual ~SwarmService() = default;

    // Puts a resident into the crowd manager.
    virtual void AddResident(const std::shared_ptr<ResidentEntity>& resident) = 0;
};

}  // namespace town
