// Builds a condition from its JSON object by the keyword under "type".
#pragma once

#include "foundation/Dictionary.h"
#include "quests/ICondition.h"

namespace town {

class ConditionFactory {
  public:
    // Null for a null dictionary, a null "type" or a keyword not in the table (exact case). A
    // missing "type" is a KeyNotFoundException, a "type" that is not text an
    // InvalidCastException; the keyword class's own errors pass through.
    static ConditionPtr FromDict(const DictPtr& dict);
};

}  // namespace town
