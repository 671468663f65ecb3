// What the records and the world behaviours ask of a game's crafting: the economy's crafting
// manager answers.
#pragma once

#include <cstdint>

namespace town {

class Identity;

// Service: a game's services.crafting (the game a record applies to, a world's
// Simulation::services). Without it a building gets no slots and no craft is rushed.
class CraftingService {
  public:
    virtual ~CraftingService() = default;

    // A new building's number of crafting slots (-1: the did has no slot table, or the game has
    // no crafting manager).
    virtual int32_t InitialSlots(int32_t buildingDid) const = 0;
    // The craft of (building, slot) becomes ready now; nothing when there is none.
    virtual void RushCraftInstance(const Identity& building, int32_t slot) = 0;
};

}  // namespace town
