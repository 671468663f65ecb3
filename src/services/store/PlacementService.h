// The game's ad and engagement placements: the quest manager asks, the game's placement glue
// answers.
#pragma once

#include <string>

namespace town {

// Service: a game's services.placements (the quest manager's game). Without the service nothing
// is requested.
class PlacementService {
  public:
    virtual ~PlacementService() = default;

    // Requests the placement's content; nothing while the game has no placement controller.
    virtual void RequestPlacement(const std::string& placement) = 0;
};

}  // namespace town
