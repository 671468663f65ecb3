// The placement service answered by a game's placement controller.
#pragma once

#include <string>

#include "services/store/PlacementService.h"

namespace town {

class Game;

class GamePlacements : public PlacementService {
  public:
    explicit GamePlacements(Game& game) : game_(game) {}

    void RequestPlacement(const std::string& placement) override;

  private:
    Game& game_;
};

}  // namespace town
