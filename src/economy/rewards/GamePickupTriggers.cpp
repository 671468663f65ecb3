/*
 * Adding goes to the manager the caller passes; removal goes to the game's own manager, or nowhere
 * when it has none.
 */
#include "economy/rewards/GamePickupTriggers.h"

#include "economy/rewards/ItemDropManager.h"
#include "gamestate/Game.h"

namespace town {

void GamePickupTriggers::AddPickupTrigger(ItemDropManager& drops, const DictPtr& trigger) {
    drops.AddPickupTrigger(trigger);
}

void GamePickupTriggers::RemovePickupTrigger(const Identity& dropId) {
    if (game_.dropManager) game_.dropManager->RemovePickupTrigger(dropId);
}

}  // namespace town
