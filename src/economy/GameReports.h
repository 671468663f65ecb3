// The report service answered by a game's catalog, the analytics wrapper and the backend calls.
#pragma once

#include <cstdint>
#include <memory>

#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/ReportService.h"

namespace town {

class Game;

class GameReports : public ReportService {
  public:
    explicit GameReports(Game& game) : game_(game) {}

    // The analytics facts of a resident: name, did, wish, hunger time and the costume worn (its
    // default when it wears none).
    static AnalyticsWrapper::Character CharacterOf(const Game& game, const Simulated& resident);

    void LogBuildingUnlocked(int32_t buildingDid) override;
    void LogCharacterFeed(Simulation& simulation, Simulated& resident, int32_t food,
                          const std::shared_ptr<Reward>& reward) override;
    void LogBonusChest(Simulation& simulation, Simulated& resident,
                       const std::shared_ptr<Reward>& bonus) override;
    void AddFoodToCharacter(int32_t amount, int32_t residentDid) override;

  private:
    Game& game_;
};

}  // namespace town
