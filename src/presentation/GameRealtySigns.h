// The realty sign service answered by a game's terrain and the camera's billboard rule.
#pragma once

#include "gamestate/RealtySignService.h"

namespace town {

class Game;

class GameRealtySigns : public RealtySignService {
  public:
    explicit GameRealtySigns(Game& game) : game_(game) {}

    void UpdateRealtySigns() override;

  private:
    Game& game_;
};

}  // namespace town
