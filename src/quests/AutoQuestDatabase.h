// The categories and definitions of automatically generated quests.
#pragma once

#include "foundation/Dictionary.h"
#include "foundation/List.h"

namespace town {

// So far the empty tables (the sheets "AutoQuestCategories" and "AutoQuest" are read once
// generated quests are built) and the saved record of the previous auto quests.
class AutoQuestDatabase {
  public:
    AutoQuestDatabase() = default;

    // Keeps farm "previous_auto_quests" (null when the game has none).
    void SetPreviousAutoQuestDataFramGameState(const DictPtr& gameState);
    const ListPtr& PreviousAutoQuests() const { return previousAutoQuests; }

  private:
    ListPtr previousAutoQuests;
};

}  // namespace town
