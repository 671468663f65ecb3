// Whether a quest is active or completed: the task manager asks, the quest layer's quest manager
// answers.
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
};

}  // namespace town
