#include "economy/crafting/GameCrafting.h"

#include "economy/crafting/CraftingManager.h"
#include "gamestate/Game.h"

namespace town {

namespace {

std::optional<CraftingService::RecipeFacts> FactsOf(const CraftingRecipePtr& recipe) {
    if (!recipe) return std::nullopt;
    return CraftingService::RecipeFacts{recipe->identity,   recipe->productId,
                                        recipe->buildingId, recipe->craftTime,
                                        recipe->cost,       recipe->rewardDefinition};
}

std::vector<int32_t> Listed(const IdSet& ids) {
    return std::vector<int32_t>(ids.begin(), ids.end());
}

}  // namespace

std::optional<CraftingService::RecipeFacts> GameCrafting::RecipeById(int32_t did) const {
    if (!game_.craftManager || !game_.craftManager->ContainsRecipe(did)) return std::nullopt;
    return FactsOf(game_.craftManager->GetRecipeById(did));
}

std::optional<CraftingService::RecipeFacts> GameCrafting::RecipeOfProduct(int32_t productId) const {
    return game_.craftManager ? FactsOf(game_.craftManager->GetRecipeByProductId(productId))
                              : std::nullopt;
}

std::vector<int32_t> GameCrafting::JellyBasedRecipes() const {
    return game_.craftManager ? Listed(game_.craftManager->JellyBasedRecipesCopy())
                              : std::vector<int32_t>();
}

std::vector<int32_t> GameCrafting::IgnoreRandomQuestRecipes() const {
    return game_.craftManager ? Listed(game_.craftManager->IgnoreRandomQuestRecipesCopy())
                              : std::vector<int32_t>();
}

bool GameCrafting::IsRecipeUnlocked(int32_t did) const {
    return game_.craftManager && game_.craftManager->IsRecipeUnlocked(did);
}

}  // namespace town
