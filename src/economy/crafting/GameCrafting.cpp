#include "economy/crafting/GameCrafting.h"

#include "economy/crafting/CraftingManager.h"
#include "gamestate/Game.h"

namespace town {

void GameCrafting::ReserveRecipe(int32_t recipe) {
    if (game_.craftManager) game_.craftManager->ReserveRecipe(recipe);
}

std::span<const int32_t> GameCrafting::UnlockedProducts() const {
    if (!game_.craftManager) return {};
    return game_.craftManager->UnlockedProductsDeepSorted();
}

}  // namespace town
