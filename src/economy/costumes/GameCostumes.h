// The costume service answered by a game's costume manager.
#pragma once

#include <cstdint>

#include "economy/costumes/CostumeService.h"

namespace town {

class Game;

class GameCostumes : public CostumeService {
  public:
    explicit GameCostumes(Game& game) : game_(game) {}

    bool DressInCostume(Simulated& resident, int32_t costumeDid) override;

  private:
    Game& game_;
};

}  // namespace town
