// The quest definitions of the quest files and the player's quest progress.
#pragma once

namespace town {

// So far the empty quest tables; the quest files of the content manifest are read once quests are
// built.
class QuestManager {
  public:
    QuestManager() = default;
};

}  // namespace town
