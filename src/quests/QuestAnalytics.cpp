/*
 * Gathers plain data about a quest for analytics events and keeps no state: the manager is asked
 * only for the record's times, while the rest, goods included, comes from the definition.
 */
#include "quests/QuestAnalytics.h"

#include <string>

#include "foundation/MVUtils.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"

namespace town {

AnalyticsWrapper::QuestFacts QuestAnalytics::Facts(const QuestManager& manager,
                                                   const QuestDefinition& definition) {
    AnalyticsWrapper::QuestFacts facts;
    facts.name = definition.Name();
    facts.tag = definition.Tag();
    facts.did = definition.Did();
    facts.branch = definition.Branch();
    facts.autoQuestId = definition.AutoQuestID();
    facts.autoQuestCharacterId = definition.AutoQuestCharacterID();
    if (const Quest* quest = manager.GetQuest(definition.Did())) {
        facts.startTime = quest->StartTime();
        facts.completionTime = quest->CompletionTime();
    }
    return facts;
}

DictPtr QuestAnalytics::AutoQuestItems(const QuestDefinition& definition) {
    DictPtr items;
    const auto& chunks = definition.End().Chunks;
    // Writing i + 1 < size() keeps an empty list from wrapping the unsigned size() - 1. With three
    // chunks, only 0 and 1 are looked at.
    for (size_t i = 0; i + 1 < chunks.size(); ++i) {
        if (!chunks[i].Condition) continue;
        const DictPtr saved = chunks[i].Condition->ToDict();
        const auto resource = MVUtils::TryLoadNullableInt(saved, "resource_id");
        const auto count = MVUtils::TryLoadNullableInt(saved, "count");
        if (!resource || !count) continue;
        if (!items) items = Dictionary::Create();
        const std::string key = std::to_string(*resource);
        // Counts are not summed: chunks asking for 3 and then 5 of resource 7 give "7" -> 3.
        if (!items->ContainsKey(key)) items->Set(key, *count);
    }
    return items;
}

}  // namespace town
