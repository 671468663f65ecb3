// The touch block service answered by guided play's block-everything entries in a game's world.
#pragma once

#include "guidance/TouchBlockService.h"

namespace town {

class Game;

class GameTouchBlocks : public TouchBlockService {
  public:
    explicit GameTouchBlocks(Game& game) : game_(game) {}

    void BlockAllTouches(bool block) override;

  private:
    Game& game_;
};

}  // namespace town
