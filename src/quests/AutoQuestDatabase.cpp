#include "quests/AutoQuestDatabase.h"

#include "foundation/MVUtils.h"

namespace town {

void AutoQuestDatabase::SetPreviousAutoQuestDataFramGameState(const DictPtr& gameState) {
    const DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    previousAutoQuests = MVUtils::TryLoadList(farm, "previous_auto_quests", ListKind::Any);
}

}  // namespace town
