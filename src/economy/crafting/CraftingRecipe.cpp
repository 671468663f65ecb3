/*
 * Turns a recipe record from the content data into a filled recipe object and prints it for logs.
 * FromDict copies the fields one after another and hands the nested reward and cost records to
 * their own parsers. Optional texts go through Text, which keeps an absent key apart from a
 * present one. The order matters in places: the did is read before the fallback tag is built from
 * it, and the craft time before the values derived from it.
 */
#include "economy/crafting/CraftingRecipe.h"

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"

namespace town {

namespace {

// Tests for the key first, so an absent key gives nullopt and the caller can keep its own default.
std::optional<std::string> Text(const DictPtr& data, const char* key) {
    if (!data->ContainsKey(key)) return std::nullopt;
    return MVUtils::LoadString(data, key);
}

}  // namespace

CraftingRecipePtr CraftingRecipe::FromDict(const DictPtr& data) {
    auto recipe = std::make_shared<CraftingRecipe>();
    recipe->identity = MVUtils::LoadInt(data, "did");
    recipe->productId = MVUtils::LoadInt(data, "product_id");
    recipe->craftDescription = Text(data, "craft_description");
    recipe->recipeName = Text(data, "name");
    if (std::optional<std::string> tag = Text(data, "tag")) {
        recipe->recipeTag = *tag;
    } else {
        MVUtils::WarningLog("No recipe tag! Using default.");
        recipe->recipeTag = TextFormat::Format("recipe_{0}", recipe->identity);
    }
    // An absent subtype leaves the member's initial "!!RECIPE" in place.
    if (std::optional<std::string> subtype = Text(data, "subtype"))
        recipe->recipeSubType = *subtype;
    recipe->rewardDefinition = RewardDefinition::FromObject(data->Get("reward"));
    recipe->cost = Cost::FromDict(MVUtils::LoadDict(data, "ingredients"));
    // An absent or unreadable time becomes 0. Both the rush cost and the displayed duration below
    // are computed from this field, so it has to be set before them.
    recipe->craftTime = MVUtils::TryLoadUlong(data, "craft.time", 0).value_or(0);
    recipe->rushCost = ResourceManager::CalculateCraftRushCost(recipe->craftTime);
    recipe->minimumLevel = MVUtils::LoadInt(data, "minimum_level");
    recipe->displayedCraftTime = MVUtils::DurationToString(recipe->craftTime);
    recipe->startSoundImmediate = Text(data, "start_sound");
    recipe->startSoundBeat = Text(data, "start_sound_beat");
    recipe->readySoundImmediate = Text(data, "ready_sound");
    recipe->readySoundBeat = Text(data, "ready_sound_beat");
    recipe->buildingId = MVUtils::LoadInt(data, "building_id");
    // Without a "display" record width and height stay 0.
    if (DictPtr display = MVUtils::TryLoadDict(data, "display")) {
        recipe->width = MVUtils::LoadInt(display, "width");
        recipe->height = MVUtils::LoadInt(display, "height");
    }
    recipe->productGroup = Text(data, "product_group");
    recipe->groupOrder = MVUtils::LoadInt(data, "group_order");
    recipe->ignoreRandomRecipeQuest = MVUtils::LoadBool(data, "ignore_random_recipe_quest", false);
    recipe->ignoreRecipeCap = MVUtils::LoadBool(data, "ignore_recipe_cap", false);
    if (DictPtr states = MVUtils::TryLoadDict(data, "development_displaystates")) {
        // Entries whose value is not a string are skipped, so one odd entry does not stop the rest
        // from loading.
        for (const auto& [key, value] : *states) {
            if (value.IsString()) recipe->developmentDisplayStates[key] = value.AsString();
        }
    }
    return recipe;
}

std::string CraftingRecipe::ToString() const {
    return "[CraftingRecipe (productId=" + std::to_string(productId) +
           ", receipName=" + recipeName.value_or("") + ")]";
}

}  // namespace town
