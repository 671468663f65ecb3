// The events the game sends straight to the event-analytics service, past the analytics
// fan-out.
#pragma once

#include <string>

namespace town {

class Game;

class KXJTDeltaDNA {
  public:
    // "changeBuildingUpgrade" with "buildingName", "initiator" and "upgradeName".
    static void LogBuildingUpgrade(Game& game, const std::string& buildingName,
                                   const std::string& initiator, const std::string& upgradeName);
};

}  // namespace town
