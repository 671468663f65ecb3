// The game's collectable item drops; so far the pickup triggers that wait for a drop.
#pragma once

#include <string>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

class Game;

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
    // A collected drop's trigger: forgotten, then run as DoPickupTrigger does; nothing when none.
    void ExecutePickupTrigger(Game& game, const Identity& dropId);
    // Runs every kept trigger as DoPickupTrigger does (drop identity from its key), then forgets
    // them all. The first exception is raised after the walk, with the table already empty.
    void ExecuteAllPickupTriggers(Game& game);

    // With a "target" in the dictionary: records the pickup ("pd") with Game.Record, then
    // routes the trigger rebuilt from the dictionary. Without one nothing happens.
    static void DoPickupTrigger(Game& game, const Identity& dropId, const DictPtr& triggerDict);

    // Removes every farm "drop_pickups" entry whose "dropID" is the drop's text.
    static void RemovePickupTriggerFromGameState(const Identity& dropId, const DictPtr& gameState);

  private:
    // Drop identity text -> trigger dictionary, in the order kept.
    DictPtr pickupTriggers = Dictionary::Create();
};

}  // namespace town
