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
    // A kind of step's static Create: constructs the step and parses the dictionary.
    using Maker = SessionActionDefinitionPtr (*)(const DictPtr& data, uint32_t id,
                                                 ConditionPtr startConditions,
                                                 uint32_t originatedFromQuest);

    // The step of the dictionary's "type" with the given start condition, originating quest did
    // and id; null for a missing type or a keyword of no known kind of step. A required key
    // missing from the dictionary is logged ("Session action <type>: missing key <key>") and
    // gives null, so that whatever holds the step still loads.
    static SessionActionDefinitionPtr Create(const DictPtr& data, ConditionPtr startingConditions,
                                             uint32_t originatedFromQuest, uint32_t id);
    // The same with the next id of the factory's counter and no originating quest.
    static SessionActionDefinitionPtr Create(const DictPtr& data, ConditionPtr startingConditions);
    // The kind of step of a keyword; null when none is built.
    static Maker Find(const std::string& keyword);

  private:
    static inline uint32_t nextId = 0;
};

}  // namespace town
