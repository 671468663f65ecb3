// Builds guidance steps from their dictionaries by the "type" keyword.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Dictionary.h"
#include "guidance/SessionActionDefinition.h"
#include "quests/ICondition.h"

namespace town {

class SessionActionFactory {
  public:
    // The step of the dictionary's "type" with the given start condition, originating quest did
    // and id; null for a missing type or a keyword of no known kind of step.
    static SessionActionDefinitionPtr Create(const DictPtr& data, ConditionPtr startingConditions,
                                             uint32_t originatedFromQuest, uint32_t id);
    // The same with the next id of the factory's counter and no originating quest.
    static SessionActionDefinitionPtr Create(const DictPtr& data, ConditionPtr startingConditions);

  private:
    static inline uint32_t nextId = 0;
};

}  // namespace town
