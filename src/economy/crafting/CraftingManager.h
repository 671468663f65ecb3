// The crafting recipes and the player's unlocked and reserved recipes with their product sets.
#pragma once

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include <cstdint>
#include <memory>

#include "economy/crafting/CraftingRecipe.h"
#include "foundation/Dictionary.h"

namespace town {

class DatabaseManager;
class Game;

// Sets iterate in the order their members were added.
using IdSet = tsl::ordered_set<int32_t>;

class CraftingManager {
  public:
    using RecipeTable = tsl::ordered_map<int32_t, CraftingRecipePtr>;

    static constexpr const char* RECIPES_SHEET = "Recipes";

    // Empty tables and sets, then the "Recipes" sheet of the game's database.
    CraftingManager();
    explicit CraftingManager(const DatabaseManager& database);

    // The recipe records of the sheet, in walk order; null when it is missing or empty. A row
    // that names a key twice in one object (two equal bonus amounts or ingredient dids, a
    // product did of 5, or of 2001 with a bonus) raises an ArgumentException.
    static ListPtr GetRecipeDataFromSpread(const DatabaseManager& database);

    const RecipeTable& Recipes() const { return recipes; }
    bool ContainsRecipe(int32_t did) const { return recipes.count(did) > 0; }
    // An unknown did is a KeyNotFoundException.
    const CraftingRecipePtr& GetRecipeById(int32_t did) const;

    // Unlocks the recipe and its product, refreshes the deep set and routes the "unlockable"
    // trigger through the game's router. A did that was not loaded is logged and ignored.
    void UnlockRecipe(int32_t did, Game& game);
    void ReserveRecipe(int32_t did) { reservedRecipes.insert(did); }
    bool IsRecipeUnlocked(int32_t did) const;
    // Every ingredient is a shallow product, the premium currency or the soft currency. An
    // unknown did is a KeyNotFoundException.
    bool CanMakeRecipe(int32_t did) const;
    // False without ingredients, when it ignores the recipe cap, or when its only ingredient is
    // the soft currency.
    static bool IsComplexRecipe(const CraftingRecipe& recipe);

    IdSet UnlockedRecipesCopy() const { return unlockedRecipes; }
    IdSet UnlockedProductsShallowCopy() const { return unlockedProductsShallow; }
    IdSet UnlockedProductsDeepCopy() const { return unlockedProductsDeep; }
    IdSet ReservedRecipesCopy() const { return reservedRecipes; }
    IdSet JellyBasedRecipesCopy() const { return jellyBasedRecipes; }
    IdSet IgnoreRandomQuestRecipesCopy() const { return ignoreRandomQuestRecipes; }

  private:
    void LoadRecipes(const DatabaseManager& database);
    void UpdateDeepProducts();

    RecipeTable recipes;
    IdSet unlockedRecipes;
    IdSet unlockedProductsShallow;
    IdSet unlockedProductsDeep;
    IdSet reservedRecipes;
    IdSet jellyBasedRecipes;
    IdSet ignoreRandomQuestRecipes;
};

}  // namespace town
