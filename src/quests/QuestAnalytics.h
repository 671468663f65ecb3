// What the quest analytics events tell of a quest: its facts with its record's times, and the
// goods an auto quest counts.
#pragma once

#include "foundation/Dictionary.h"
#include "services/analytics/AnalyticsWrapper.h"

namespace town {

class QuestDefinition;
class QuestManager;

class QuestAnalytics {
  public:
    // The definition's facts and the start and completion times of the manager's record of it
    // (none without a record).
    static AnalyticsWrapper::QuestFacts Facts(const QuestManager& manager,
                                              const QuestDefinition& definition);
    // Every end chunk but the last (an auto quest's all-done chunk) whose condition's saved form
    // has both "count" and "resource_id": resource id in decimal -> count, the first chunk of a
    // resource holding its key. Null when no chunk counts.
    static DictPtr AutoQuestItems(const QuestDefinition& definition);
};

}  // namespace town
