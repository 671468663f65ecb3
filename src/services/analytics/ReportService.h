// The analytics and backend reports of what happens in the game: the quest manager and the world
// behaviours (the resident states) ask, the economy's catalog, the analytics wrapper and the
// backend calls answer.
#pragma once

#include <cstdint>
#include <memory>

namespace town {

class Reward;
class Simulated;
class Simulation;

// Service: a game's services.reports (the quest manager's game), a world's
// Simulation::services->reports (the resident states). Without the service (a bare world)
// nothing is reported.
class ReportService {
  public:
    virtual ~ReportService() = default;

    // The feature-unlocked event of a building: its catalog name and store category.
    virtual void LogBuildingUnlocked(int32_t buildingDid) = 0;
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
