// The leveling service answered by a game's leveling manager.
#pragma once

#include <cstdint>

#include "economy/leveling/LevelingService.h"

namespace town {

class Game;

class GameLeveling : public LevelingService {
  public:
    explicit GameLeveling(Game& game) : game_(game) {}

    int32_t AutoQuestLength(int32_t level) const override;

  private:
    Game& game_;
};

}  // namespace town
