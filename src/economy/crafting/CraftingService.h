// The crafting in buildings and its records: the world behaviours (the building states and the
// resident states), the records, the quest conditions and the auto and random quests ask, the
// economy's crafting manager and craft records answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gamestate/Identity.h"

namespace town {

class Cost;
class Reward;
class RewardDefinition;
class Simulated;
class Simulation;
using CostPtr = std::shared_ptr<Cost>;
using RewardPtr = std::shared_ptr<Reward>;

// Service: a world's Simulation::services->crafting, a game's services.crafting (the game a
// record applies to, the game a condition is examined in, a quest's game). Without the service
// (a bare world) no craft runs, a building has no slot table (-1), no craft is rushed, nothing
// is recorded, no recipe is known, unlocked or reserved and no product is unlocked.
class CraftingService {
  public:
    // A running craft of a building's slot with what its recipe says of it; the recipe's part is
    // empty (hasRecipe false) when the content lacks the recipe.
    struct SlotCraft {
        int32_t recipeId = 0;
        uint64_t readyTime = 0;
        RewardPtr reward;
        bool hasRecipe = false;
        uint64_t craftTime = 0;
        CostPtr rushCost;
        std::optional<std::string> readySoundImmediate;
        std::optional<std::string> readySoundBeat;
        float beatLength = 1.0f;
    };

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

    // The first slot count of the building; -1 without a slot table or a crafting manager.
    virtual int32_t InitialSlots(int32_t buildingDid) const = 0;
    // Whether a craft runs in the building.
    virtual bool IsCrafting(const Identity& building) const = 0;
    // The craft in the building's slot; none when the slot has none.
    virtual std::optional<SlotCraft> CraftInSlot(const Identity& building, int32_t slot) const = 0;
    // Takes the slot's craft out of the crafting manager.
    virtual void RemoveCraft(const Identity& building, int32_t slot) = 0;
    // The craft of (building, slot) becomes ready now; nothing when there is none.
    virtual void RushCraftInstance(const Identity& building, int32_t slot) = 0;
    // The name of the recipe of that did; none when no such recipe is known.
    virtual std::optional<std::string> RecipeName(int32_t did) const = 0;

    // The craft records go to the world's change callback; a world without one records nothing.
    // Records "cf" for the slot's finished craft and its reward.
    virtual void RecordCraftComplete(Simulation& world, Simulated& building, int32_t slot,
                                     const RewardPtr& reward) = 0;
    // Records "cc" for the collected craft rewards with the drop and registers its pickup.
    virtual void RecordCraftCollect(Simulation& world, Simulated& building, const RewardPtr& reward,
                                    const std::optional<Identity>& dropId) = 0;
    // Records "rc" for the rushed craft of the slot with the ready time it had before the rush.
    virtual void RecordRushCraft(Simulation& world, Simulated& building, int32_t slot,
                                 const CostPtr& cost, uint64_t readyTime,
                                 const RewardPtr& reward) = 0;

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

    // The recipe counts as unlocked at once (a resident's bonus reserves it).
    virtual void ReserveRecipe(int32_t recipe) = 0;
    // The products whose whole ingredient chain is unlocked, in ascending order, read in place
    // (the wish choice asks every wish); none without a crafting manager.
    virtual std::span<const int32_t> UnlockedProducts() const = 0;
};

}  // namespace town
