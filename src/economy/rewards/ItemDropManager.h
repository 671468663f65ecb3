// The game's collectable item drops; so far the pickup triggers that wait for a drop.
#pragma once

#include <string>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

// One per game. A record whose object released drops leaves a pickup trigger here, kept under
// the drop's identity until that drop is picked up.
class ItemDropManager {
  public:
    ItemDropManager() = default;
    ItemDropManager(const ItemDropManager&) = delete;
    ItemDropManager& operator=(const ItemDropManager&) = delete;

    // Keeps the trigger dictionary under its "dropID"; one without a drop id is ignored.
    void AddPickupTrigger(const DictPtr& trigger);
    // Forgets the trigger of that drop (nothing when none is kept).
    void RemovePickupTrigger(const Identity& dropId);
    // The kept trigger of that drop; null when none.
    DictPtr GetPickupTrigger(const Identity& dropId) const;
    size_t PickupTriggerCount() const { return pickupTriggers->Count(); }

    // Removes every farm "drop_pickups" entry whose "dropID" is the drop's text.
    static void RemovePickupTriggerFromGameState(const Identity& dropId, const DictPtr& gameState);

  private:
    // Drop identity text -> trigger dictionary, in the order kept.
    DictPtr pickupTriggers = Dictionary::Create();
};

}  // namespace town
