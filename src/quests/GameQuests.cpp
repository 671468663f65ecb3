/*
 * Forwards quest queries and commands to the game's quest manager; without one, queries answer
 * false and commands do nothing.
 */
#include "quests/GameQuests.h"

#include "gamestate/Game.h"
#include "quests/QuestManager.h"

namespace town {

bool GameQuests::IsQuestActive(int32_t did) const {
    // Negative ids are turned away before the cast, which would make -1 the id 4294967295.
    return did >= 0 && game_.questManager &&
           game_.questManager->IsQuestActive(static_cast<uint32_t>(did));
}

bool GameQuests::IsQuestCompleted(int32_t did) const {
    return did >= 0 && game_.questManager &&
           game_.questManager->IsQuestCompleted(static_cast<uint32_t>(did));
}

void GameQuests::AddDialogSequences(uint32_t packageId, uint32_t sequenceId) {
    if (game_.questManager)
        game_.questManager->AddDialogSequences(game_, packageId, sequenceId, {}, 0, false);
}

void GameQuests::DebugCompleteAllQuests() {
    if (game_.questManager) game_.questManager->DebugCompleteAllQuests(game_);
}

}  // namespace town
