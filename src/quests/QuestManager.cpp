#include "quests/QuestManager.h"

namespace town {

void QuestManager::ProcessTrigger(const TriggerPtr& /*trigger*/, Game& /*game*/) {}

bool QuestManager::IsQuestCompleted(uint32_t /*did*/) const { return false; }

}  // namespace town
