// The quest status service answered by a game's quest manager.
#pragma once

#include <cstdint>

#include "quests/QuestStatusService.h"

namespace town {

class Game;

class GameQuests : public QuestStatusService {
  public:
    explicit GameQuests(Game& game) : game_(game) {}

    bool IsQuestActive(int32_t did) const override;
    bool IsQuestCompleted(int32_t did) const override;
    void AddDialogSequences(uint32_t packageId, uint32_t sequenceId) override;
    void DebugCompleteAllQuests() override;

  private:
    Game& game_;
};

}  // namespace town
