// The report service answered by a game's catalog and the analytics wrapper.
#pragma once

#include <cstdint>

#include "services/analytics/ReportService.h"

namespace town {

class Game;

class GameReports : public ReportService {
  public:
    explicit GameReports(Game& game) : game_(game) {}

    void LogBuildingUnlocked(int32_t buildingDid) override;

  private:
    Game& game_;
};

}  // namespace town
