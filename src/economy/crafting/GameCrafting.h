// The crafting service answered by a game's crafting manager.
#pragma once

#include <cstdint>
#include <span>

#include "economy/crafting/CraftingService.h"

namespace town {

class Game;

class GameCrafting : public CraftingService {
  public:
    explicit GameCrafting(Game& game) : game_(game) {}

    void ReserveRecipe(int32_t recipe) override;
    std::span<const int32_t> UnlockedProducts() const override;

  private:
    Game& game_;
};

}  // namespace town
