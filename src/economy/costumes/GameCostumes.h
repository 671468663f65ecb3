// The costume service answered by a game's costume manager.
#pragma once

#include "economy/costumes/CostumeService.h"

namespace town {

class Game;

class GameCostumes : public CostumeService {
  public:
    explicit GameCostumes(Game& game) : game_(game) {}

    const CostumeManager* Costumes() const override;

  private:
    Game& game_;
};

}  // namespace town
