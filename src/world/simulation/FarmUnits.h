// The saved residents of the game-state dictionary (farm "units"), written as records confirm
// and as the world behaviours house residents.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

class FarmUnits {
  public:
    // Appends the saved resident entry to farm.units of the game-state dictionary.
    static void Add(const DictPtr& gameState, const Identity& residentId, int32_t residentDid,
                    const Identity& residenceId, uint64_t residentHungryTime);
    // Removes from farm.units every entry whose "residence" is buildingId.
    static void RemoveLivingIn(const DictPtr& gameState, const std::string& buildingId);
};

}  // namespace town
