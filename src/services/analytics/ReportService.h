// The analytics reports of what happens in the game: the quest manager asks, the economy's
// catalog and the analytics wrapper answer.
#pragma once

#include <cstdint>

namespace town {

// Service: a game's services.reports (the quest manager's game). Without the service nothing is
// reported.
class ReportService {
  public:
    virtual ~ReportService() = default;

    // The feature-unlocked event of a building: its catalog name and store category.
    virtual void LogBuildingUnlocked(int32_t buildingDid) = 0;
};

}  // namespace town
