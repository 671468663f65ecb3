/*
 * Passes the level unchanged to the game's leveling manager, which is fetched anew on each call.
 */
#include "economy/leveling/GameLeveling.h"

#include "economy/leveling/LevelingManager.h"
#include "gamestate/Game.h"

namespace town {

int32_t GameLeveling::AutoQuestLength(int32_t level) const {
    return game_.levelingManager ? game_.levelingManager->AutoQuestLength(level) : 0;
}

}  // namespace town
