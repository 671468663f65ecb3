// The crafting service answered by a game's crafting manager.
#pragma once

#include <cstdint>

#include "economy/crafting/CraftingService.h"

namespace town {

class Game;

class GameCrafting : public CraftingService {
  public:
    explicit GameCrafting(Game& game) : game_(game) {}

    int32_t InitialSlots(int32_t buildingDid) const override;
    void RushCraftInstance(const Identity& building, int32_t slot) override;

  private:
    Game& game_;
};

}  // namespace town
