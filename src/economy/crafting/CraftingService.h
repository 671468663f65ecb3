// The game's crafting: the world behaviours ask, the economy's crafting manager answers.
#pragma once

#include <cstdint>
#include <span>

namespace town {

// Service: a world's Simulation::services->crafting. Without the service (a bare world) no
// recipe is reserved and no product is unlocked.
class CraftingService {
  public:
    virtual ~CraftingService() = default;

    // The recipe counts as unlocked at once.
    virtual void ReserveRecipe(int32_t recipe) = 0;
    // The products whose whole ingredient chain is unlocked, in ascending order, read in place
    // (the wish choice asks every wish); none without a crafting manager.
    virtual std::span<const int32_t> UnlockedProducts() const = 0;
};

}  // namespace town
