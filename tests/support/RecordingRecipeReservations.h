// The game's crafting service with each reserved recipe handed to the test instead of the
// crafting manager; the unlocked products stay the game's.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "economy/crafting/GameCrafting.h"

namespace town::test {

class RecordingRecipeReservations : public GameCrafting {
  public:
    using Reserved = std::function<void(int32_t recipe)>;

    RecordingRecipeReservations(Game& game, Reserved reserved)
        : GameCrafting(game), reserved_(std::move(reserved)) {}

    void ReserveRecipe(int32_t recipe) override { reserved_(recipe); }

  private:
    Reserved reserved_;
};

}  // namespace town::test
