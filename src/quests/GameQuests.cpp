#include "quests/GameQuests.h"

#include "gamestate/Game.h"
#include "quests/QuestManager.h"

namespace town {

bool GameQuests::IsQuestActive(int32_t did) const {
    return did >= 0 && game_.questManager &&
           game_.questManager->IsQuestActive(static_cast<uint32_t>(did));
}

bool GameQuests::IsQuestCompleted(int32_t did) const {
    return did >= 0 && game_.questManager &&
           game_.questManager->IsQuestCompleted(static_cast<uint32_t>(did));
}

}  // namespace town
