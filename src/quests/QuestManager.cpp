#include "quests/QuestManager.h"

#include "quests/QuestDefinition.h"

namespace town {

void QuestManager::ProcessTrigger(const TriggerPtr& /*trigger*/, Game& /*game*/) {}

void QuestManager::HandleMicroEventClosedStatusChange(Game& /*game*/, MicroEvent* /*microEvent*/) {}

bool QuestManager::IsQuestCompleted(uint32_t /*did*/) const { return false; }

std::shared_ptr<const QuestDefinition> QuestManager::GetQuestDefinition(uint32_t did) const {
    auto it = questDefinitions.find(did);
    return it == questDefinitions.end() ? nullptr : it->second;
}

}  // namespace town
