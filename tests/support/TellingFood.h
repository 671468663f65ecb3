// The game's report service with the food told to the backend handed to the test instead; the
// analytics reports stay the game's.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "economy/GameReports.h"

namespace town::test {

class TellingFood : public GameReports {
  public:
    using Told = std::function<void(int32_t amount, int32_t residentDid)>;

    TellingFood(Game& game, Told told) : GameReports(game), told_(std::move(told)) {}

    void AddFoodToCharacter(int32_t amount, int32_t residentDid) override {
        told_(amount, residentDid);
    }

  private:
    Told told_;
};

}  // namespace town::test
