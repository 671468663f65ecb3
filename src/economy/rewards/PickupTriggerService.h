// The pickup triggers of a world's item drops, which fire as a drop is collected: the drop
// records ask, the economy's item-drop manager answers.
#pragma once

#include "foundation/Dictionary.h"

namespace town {

class Identity;
class ItemDropManager;

// Service: a game's services.pickupTriggers (the game a record applies to, a world's
// Simulation::services). Without it no trigger is added or removed.
class PickupTriggerService {
  public:
    virtual ~PickupTriggerService() = default;

    // Adds the trigger to the drop manager (the world's, which need not be the game's own).
    virtual void AddPickupTrigger(ItemDropManager& drops, const DictPtr& trigger) = 0;
    // Takes the drop's trigger out of the game's drop manager; nothing without one.
    virtual void RemovePickupTrigger(const Identity& dropId) = 0;
};

}  // namespace town
