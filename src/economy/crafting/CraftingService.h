// What is asked of the game's crafting: the quest conditions and the auto and random quests ask,
// the economy's crafting manager answers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace town {

class Cost;
class RewardDefinition;

// Service: a game's services.crafting (the game a condition is examined in, a quest's game).
// Without the service no recipe is known or unlocked.
class CraftingService {
  public:
    // What auto quests read of one crafting recipe.
    struct RecipeFacts {
        int32_t did = 0;
        int32_t productId = 0;
        // -1: made without a building.
        int32_t buildingId = -1;
        uint64_t craftTime = 0;
        std::shared_ptr<Cost> cost;
        std::shared_ptr<RewardDefinition> rewardDefinition;
    };

    virtual ~CraftingService() = default;

    // Each answers none, nothing or false while the game has no crafting manager.
    // The recipe with the did, and the recipe making the product (its miss logged by the
    // crafting manager).
    virtual std::optional<RecipeFacts> RecipeById(int32_t did) const = 0;
    virtual std::optional<RecipeFacts> RecipeOfProduct(int32_t productId) const = 0;
    // Products a random quest never asks for: recipes paid with the premium currency and
    // recipes excluded from random quests.
    virtual std::vector<int32_t> JellyBasedRecipes() const = 0;
    virtual std::vector<int32_t> IgnoreRandomQuestRecipes() const = 0;
    virtual bool IsRecipeUnlocked(int32_t did) const = 0;
};

}  // namespace town
