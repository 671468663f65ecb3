// The quest manager's table of random-quest templates.
#include "foundation/MVUtils.h"
#include "platform/services/Random.h"
#include "quests/QuestManager.h"
#include "quests/QuestTemplate.h"

namespace town {

// Templates are keyed by did: a second one with the same did replaces the first, and null is
// ignored.
void QuestManager::AddRandomQuestTemplate(std::shared_ptr<const QuestTemplate> questTemplate) {
    if (!questTemplate) return;
    randomQuestTemplateList.insert_or_assign(questTemplate->Did(), std::move(questTemplate));
}

std::shared_ptr<const QuestTemplate> QuestManager::GetRandomQuestTemplate() const {
    if (randomQuestTemplateList.empty()) {
        MVUtils::ErrorLog("Failed to find any random quest templates");
        return nullptr;
    }
    const auto count = static_cast<int32_t>(randomQuestTemplateList.size());
    // The index must stay between 0 and count - 1, so three templates allow 0, 1 or 2. The empty
    // table was already turned away above.
    const auto index = platform::Random::Shared().Next(0, count);
    return (randomQuestTemplateList.begin() + index)->second;
}

}  // namespace town
