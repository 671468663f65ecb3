// The categories and definitions of automatically generated quests.
#pragma once

namespace town {

// So far the empty tables; the sheets "AutoQuestCategories" and "AutoQuest" are read once generated
// quests are built.
class AutoQuestDatabase {
  public:
    AutoQuestDatabase() = default;
};

}  // namespace town
