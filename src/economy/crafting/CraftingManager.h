// The crafting content (recipes, cookbooks, slot tables), the player's unlocked and reserved
// recipes with their product sets, and the crafts running in each building.
#pragma once

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/crafting/CraftingCookbook.h"
#include "economy/crafting/CraftingInstance.h"
#include "economy/crafting/CraftingRecipe.h"
#include "economy/crafting/ProductionSlotTable.h"
#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "gui/toolkit/EventDispatcher.h"

namespace town {

class DatabaseManager;
class Game;

// Sets iterate in the order their members were added.
using IdSet = tsl::ordered_set<int32_t>;

class CraftingManager {
  public:
    using RecipeTable = tsl::ordered_map<int32_t, CraftingRecipePtr>;
    using CookbookTable = tsl::ordered_map<int32_t, CraftingCookbookPtr>;
    using SlotTables = tsl::ordered_map<int32_t, ProductionSlotTablePtr>;
    // Slot -> craft, for one building.
    using SlotCrafts = std::map<int32_t, CraftingInstancePtr>;

    static constexpr const char* RECIPES_SHEET = "Recipes";
    static constexpr const char* COOKBOOKS_SHEET = "CraftBuildings";
    static constexpr const char* SLOTS_SHEET = "ProductionSlots";
    // The command property that names a crafting slot.
    static constexpr const char* CRAFTING_SLOT = "slot_id";
    static constexpr int32_t INVALID_SLOT = -1;
    static constexpr const char* CRAFTING_PATH = "Crafting";

    // Empty tables and sets, then "Recipes", "CraftBuildings" and "ProductionSlots" of the
    // game's database, in that order. The resource manager's conversions must be loaded first
    // (rush costs).
    CraftingManager();
    explicit CraftingManager(const DatabaseManager& database);

    // The records of each sheet, in walk order; null when the sheet is missing or empty. A
    // recipe row that names a key twice in one object (two equal bonus amounts or ingredient
    // dids, a product did of 5, or of 2001 with a bonus) raises an ArgumentException naming the
    // recipe and the key.
    static ListPtr GetRecipeDataFromSpread(const DatabaseManager& database);
    static ListPtr GetCookbookDataFromSpread(const DatabaseManager& database);
    static ListPtr GetSlotTableDataFromSpread(const DatabaseManager& database);

    // The content file list of the "Crafting" category; the sheets above do not use it.
    std::vector<std::string> GetFilesToLoad() const;
    static std::string GetFilePathFromString(const std::string& path) { return path; }

    const RecipeTable& Recipes() const { return recipes; }
    bool ContainsRecipe(int32_t did) const { return recipes.count(did) > 0; }
    // Unknown dids and ids are a KeyNotFoundException naming them.
    const CraftingRecipePtr& GetRecipeById(int32_t did) const;
    const CraftingCookbookPtr& GetCookbookById(int32_t id) const;
    const CookbookTable& Cookbooks() const { return cookbooks; }
    const SlotTables& ProductionSlotTables() const { return prodSlotTables; }
    // The first recipe in load order that makes the product; none is logged and gives null.
    CraftingRecipePtr GetRecipeByProductId(int32_t productId) const;

    // Unlocks the recipe and its product, refreshes the deep set, routes the "unlockable"
    // trigger through the game's router and fires UnlockedEvent. A did that was not loaded is
    // logged and ignored; an unlocked one repeats only the refresh, trigger and event.
    void UnlockRecipe(int32_t did, Game& game);
    // Takes the recipe back; false (logged) for a did that was not loaded. The reserved set
    // stays, and recipes that use the product keep their place in the deep set.
    bool LockRecipe(int32_t did);
    // Every loaded recipe not yet unlocked, in load order.
    void UnlockAllRecipes(Game& game);
    // Appends every loaded recipe did not yet in farm "recipes" (made when absent).
    void UnlockAllRecipesToGamestate(const DictPtr& gameState) const;
    void ReserveRecipe(int32_t did) { reservedRecipes.insert(did); }
    // Unlocked or reserved.
    bool IsRecipeUnlocked(int32_t did) const;
    // Every ingredient is a shallow product, the premium currency or the soft currency. An
    // unknown did is a KeyNotFoundException.
    bool CanMakeRecipe(int32_t did) const;
    // False without ingredients, when it ignores the recipe cap, or when its only ingredient is
    // the soft currency.
    static bool IsComplexRecipe(const CraftingRecipe& recipe);
    int32_t GetNumUnlockedComplexRecipes() const;

    IdSet UnlockedRecipesCopy() const { return unlockedRecipes; }
    IdSet UnlockedProductsShallowCopy() const { return unlockedProductsShallow; }
    IdSet UnlockedProductsDeepCopy() const { return unlockedProductsDeep; }
    // The same products in ascending order, read in place (the wish choice asks every wish).
    const std::vector<int32_t>& UnlockedProductsDeepSorted() const {
        return unlockedProductsDeepSorted;
    }
    IdSet ReservedRecipesCopy() const { return reservedRecipes; }
    IdSet JellyBasedRecipesCopy() const { return jellyBasedRecipes; }
    IdSet IgnoreRandomQuestRecipesCopy() const { return ignoreRandomQuestRecipes; }

    // Running crafts. Adding into a taken slot changes nothing and answers false.
    bool AddCraftingInstance(const CraftingInstancePtr& instance);
    CraftingInstancePtr GetCraftingInstance(const Identity& building, int32_t slot) const;
    // The building must have had crafts (KeyNotFoundException naming it otherwise).
    void RemoveCraftingInstance(const Identity& building, int32_t slot);
    bool Crafting(const Identity& building) const;
    // True for a building without crafts, else while its craft count is below slotCount.
    bool HasCapacity(const Identity& building, int32_t slotCount) const;
    // INVALID_SLOT for a slot count of -1; 0 without crafts; else the lowest free slot below
    // slotCount, or INVALID_SLOT when all are taken.
    int32_t GetNextSlot(const Identity& building, int32_t slotCount) const;

    bool HasInitialSlots(int32_t buildingDid) const { return prodSlotTables.count(buildingDid); }
    // MinSlots / MaxSlots of the building's table; -1 without one.
    int32_t GetInitialSlots(int32_t buildingDid) const;
    int32_t GetMaxSlots(int32_t buildingDid) const;
    // Null without a table.
    CostPtr GetSlotExpandCost(int32_t buildingDid, int32_t slotId) const;

    // Fired after each unlock.
    EventDispatcher<> UnlockedEvent;

  private:
    void LoadRecipes(const DatabaseManager& database);
    void LoadCookbooks(const DatabaseManager& database);
    void LoadSlotTables(const DatabaseManager& database);
    // Lets the shallow products whose ingredients are all shallow products or currencies join
    // the deep set. Only recipes that make or use the product can change, so only those are
    // looked at, unless a lock made the whole table worth a look again.
    void UpdateDeepProducts(int32_t product);
    void TryJoinDeep(const CraftingRecipe& recipe);

    CookbookTable cookbooks;
    RecipeTable recipes;
    SlotTables prodSlotTables;
    IdSet unlockedRecipes;
    IdSet unlockedProductsShallow;
    IdSet unlockedProductsDeep;
    std::vector<int32_t> unlockedProductsDeepSorted;
    IdSet reservedRecipes;
    IdSet jellyBasedRecipes;
    IdSet ignoreRandomQuestRecipes;
    std::unordered_map<Identity, SlotCrafts> activeCrafts;
    // Product did -> the recipes that make it or take it, in load order.
    std::unordered_map<int32_t, std::vector<const CraftingRecipe*>> recipesTouching;
    bool deepNeedsFullPass = false;
};

}  // namespace town
