// The crafting service answered by a game's crafting manager.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/crafting/CraftingService.h"

namespace town {

class Game;

class GameCrafting : public CraftingService {
  public:
    explicit GameCrafting(Game& game) : game_(game) {}

    std::optional<RecipeFacts> RecipeById(int32_t did) const override;
    std::optional<RecipeFacts> RecipeOfProduct(int32_t productId) const override;
    std::vector<int32_t> JellyBasedRecipes() const override;
    std::vector<int32_t> IgnoreRandomQuestRecipes() const override;
    bool IsRecipeUnlocked(int32_t did) const override;

  private:
    Game& game_;
};

}  // namespace town
