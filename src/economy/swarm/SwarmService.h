// What the move record asks of the crowd manager as it stores a building with its residents:
// the economy's crowd (swarm) manager answers.
#pragma once

namespace town {

class Simulated;

// Service: a game's services.swarm (the game a record applies to). Without it the crowd
// manager keeps its lists.
class SwarmService {
  public:
    virtual ~SwarmService() = default;

    // Takes a resident leaving the world off the crowd manager's lists (and its home).
    virtual void RemoveResident(Simulated& resident, Simulated* building) = 0;
};

}  // namespace town
