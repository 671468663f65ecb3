/*
 * Looks the manager up in the game at each call, so a replaced one is used and a null one skipped.
 */
#include "economy/events/GameCommunityEvents.h"

#include "economy/events/CommunityEventManager.h"
#include "gamestate/Game.h"

namespace town {

void GameCommunityEvents::QuestComplete(uint32_t questId) {
    if (game_.communityEventManager) game_.communityEventManager->QuestComplete(questId);
}

}  // namespace town
