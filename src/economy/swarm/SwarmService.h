// The crowd of residents walking the town: the resident states ask, the economy's crowd manager
// answers.
#pragma once

#include <memory>

namespace town {

class ResidentEntity;
class Simulation;

// Service: a world's Simulation::services->swarm. Without the service (a bare world) a resident
// going home stays where it is.
class SwarmService {
  public:
    virtual ~SwarmService() = default;

    // Hands the resident to the crowd manager, which takes it out of the world.
    virtual void StoreResident(Simulation& simulation,
                               const std::shared_ptr<ResidentEntity>& resident) = 0;
};

}  // namespace town
