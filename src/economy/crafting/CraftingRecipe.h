// One crafting recipe: its product, ingredients, reward, time and store grouping.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "content/RewardDefinition.h"
#include "foundation/Dictionary.h"

namespace town {

class CraftingRecipe;
using CraftingRecipePtr = std::shared_ptr<CraftingRecipe>;

class CraftingRecipe {
  public:
    // From a recipe record (the keys of the "Recipes" loader). A record without "tag" takes
    // "recipe_" + did after the warning "No recipe tag! Using default.".
    static CraftingRecipePtr FromDict(const DictPtr& data);

    // "[CraftingRecipe (productId=" product ", receipName=" name ")]".
    std::string ToString() const;

    int32_t identity = 0;
    int32_t productId = 0;
    std::optional<std::string> craftDescription;
    std::optional<std::string> recipeName;
    std::string recipeTag;
    std::string recipeSubType = "!!RECIPE";
    RewardDefinitionPtr rewardDefinition;
    CostPtr cost;
    // Premium currency to finish a whole craft at once, priced from the craft time.
    CostPtr rushCost;
    uint64_t craftTime = 0;
    int32_t minimumLevel = 0;
    std::string displayedCraftTime;
    std::optional<std::string> startSoundImmediate;
    std::optional<std::string> startSoundBeat;
    std::optional<std::string> readySoundImmediate;
    std::optional<std::string> readySoundBeat;
    float beatLength = 1.0f;
    int32_t buildingId = -1;
    int32_t height = 0;
    int32_t width = 0;
    std::optional<std::string> productGroup;
    int32_t groupOrder = 0;
    bool ignoreRandomRecipeQuest = false;
    bool ignoreRecipeCap = false;
    std::map<std::string, std::string> developmentDisplayStates;
};

}  // namespace town
