// Reports what the player did to analytics and the backend: the world behaviours ask, the
// economy answers with the game's analytics and the backend calls.
#pragma once

#include <cstdint>
#include <memory>

namespace town {

class Reward;
class Simulated;
class Simulation;

// Service: a world's Simulation::services->reports. Without the service (a bare world) nothing
// is reported.
class ReportService {
  public:
    virtual ~ReportService() = default;

    // The feeding of the resident with its food and reward, reported to analytics.
    virtual void LogCharacterFeed(Simulation& simulation, Simulated& resident, int32_t food,
                                  const std::shared_ptr<Reward>& reward) = 0;
    // The resident's collected bonus chest, reported to analytics.
    virtual void LogBonusChest(Simulation& simulation, Simulated& resident,
                               const std::shared_ptr<Reward>& bonus) = 0;
    // Seasonal-games currency paid by a bonus, reported to the backend as food given to the
    // resident of that definition.
    virtual void AddFoodToCharacter(int32_t amount, int32_t residentDid) = 0;
};

}  // namespace town
