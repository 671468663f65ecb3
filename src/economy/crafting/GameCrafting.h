// The crafting service answered by a game's crafting manager and the craft records.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "economy/crafting/CraftingService.h"

namespace town {

// A forward declaration is enough here, since the class only holds a reference; the source file
// includes the full definition.
class Game;

// Binds the abstract crafting service to a concrete game, so users of the interface need not know
// the crafting manager. It keeps no crafting state of its own.
class GameCrafting : public CraftingService {
  public:
    // Only stores the reference and does not touch the crafting manager, so the service can be
    // created before the game has one.
    explicit GameCrafting(Game& game) : game_(game) {}

    int32_t InitialSlots(int32_t buildingDid) const override;
    bool IsCrafting(const Identity& building) const override;
    std::optional<SlotCraft> CraftInSlot(const Identity& building, int32_t slot) const override;
    void RemoveCraft(const Identity& building, int32_t slot) override;
    std::optional<std::string> RecipeName(int32_t did) const override;
    void RecordCraftComplete(Simulation& world, Simulated& building, int32_t slot,
                             const RewardPtr& reward) override;
    void RecordCraftCollect(Simulation& world, Simulated& building, const RewardPtr& reward,
                            const std::optional<Identity>& dropId) override;
    void RecordRushCraft(Simulation& world, Simulated& building, int32_t slot, const CostPtr& cost,
                         uint64_t readyTime, const RewardPtr& reward) override;
    void RushCraftInstance(const Identity& building, int32_t slot) override;
    std::optional<RecipeFacts> RecipeById(int32_t did) const override;
    std::optional<RecipeFacts> RecipeOfProduct(int32_t productId) const override;
    std::vector<int32_t> JellyBasedRecipes() const override;
    std::vector<int32_t> IgnoreRandomQuestRecipes() const override;
    bool IsRecipeUnlocked(int32_t did) const override;
    void ReserveRecipe(int32_t recipe) override;
    std::span<const int32_t> UnlockedProducts() const override;

  private:
    // Not owned: the game must outlive this object. The manager is looked up through it on each
    // call, so one set or replaced later is picked up at once.
    Game& game_;
};

}  // namespace town
