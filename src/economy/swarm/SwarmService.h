// The crowd of residents walking the town: the world behaviours ask as a resident joins and as
// it goes home, the move record as it stores a building with its residents; the economy's crowd
// manager answers.
#pragma once

#include <memory>

namespace town {

class ResidentEntity;
class Simulated;
class Simulation;

// Service: a world's Simulation::services->swarm, a game's services.swarm (the game a record
// applies to). Without the service (a bare world) a resident joins no crowd, the crowd manager
// keeps its lists and a resident going home stays where it is.
class SwarmService {
  public:
    virtual ~SwarmService() = default;

    // Puts a resident into the crowd manager.
    virtual void AddResident(const std::shared_ptr<ResidentEntity>& resident) = 0;
    // Takes a resident leaving the world off the crowd manager's lists (and its home).
    virtual void RemoveResident(Simulated& resident, Simulated* building) = 0;
    // Hands the resident to the crowd manager, which takes it out of the world.
    virtual void StoreResident(Simulation& simulation,
                               const std::shared_ptr<ResidentEntity>& resident) = 0;
};

}  // namespace town
