// Whether a quest is active or completed, the quest manager's dialog sequences and the debug
// menu's completion of every quest: the task manager, the community events and the debug manager
// ask, the quest layer's quest manager answers.
#pragma once

#include <cstdint>

namespace town {

// Service: a game's services.quests (the task manager's game). Without the service no quest is
// active or completed.
class QuestStatusService {
  public:
    virtual ~QuestStatusService() = default;

    // False for a negative did and while the game has no quest manager.
    virtual bool IsQuestActive(int32_t did) const = 0;
    virtual bool IsQuestCompleted(int32_t did) const = 0;
    // Queues a sequence of a dialog package on the quest manager's dialogs, not shown at once
    // (a community-event gift's dialogs); nothing while the game has no quest manager.
    virtual void AddDialogSequences(uint32_t packageId, uint32_t sequenceId) = 0;
    // Completes every quest not completed (the debug menu); nothing while the game has no quest
    // manager, and refused in production.
    virtual void DebugCompleteAllQuests() = 0;
};

}  // namespace town
