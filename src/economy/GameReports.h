// The report service answered by the game's analytics and the backend calls.
#pragma once

#include <cstdint>
#include <memory>

#include "services/analytics/ReportService.h"

namespace town {

class GameReports : public ReportService {
  public:
    void LogCharacterFeed(Simulation& simulation, Simulated& resident, int32_t food,
                          const std::shared_ptr<Reward>& reward) override;
    void LogBonusChest(Simulation& simulation, Simulated& resident,
                       const std::shared_ptr<Reward>& bonus) override;
    void AddFoodToCharacter(int32_t amount, int32_t residentDid) override;
};

}  // namespace town
