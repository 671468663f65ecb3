/*
 * Keeps the id, the count, the trigger types and the prerequisite ids that conditions share, and
 * answers questions about them. Initialize replaces all four at once; before it runs the id and
 * count are 0 and there are no types or prerequisites, so IsTypeApplicable accepts any trigger.
 */
#include "quests/BaseCondition.h"

#include <algorithm>
#include <limits>

#include "quests/ConditionResult.h"

namespace town {

const char* ConditionResultName(ConditionResult result) {
    switch (result) {
        case ConditionResult::UNINITIALIZED:
            return "UNINITIALIZED";
        case ConditionResult::PASS:
            return "PASS";
        case ConditionResult::FAIL:
            return "FAIL";
        case ConditionResult::UNDECIDED:
            return "UNDECIDED";
    }
    return "?";
}

uint32_t BaseCondition::FindNextId(uint32_t floor) const {
    // With id 7, a floor of 10 gives 10, while a floor of 5 or 7 gives 8.
    if (id < floor) return floor;
    // The largest id has no id above it; it stays the largest.
    return id == std::numeric_limits<uint32_t>::max() ? id : id + 1;
}

std::string BaseCondition::ToString() const {
    std::string text =
        "BaseCondition:(id=" + std::to_string(id) + ", count=" + std::to_string(count);
    if (relevantTypes) {
        text += ", relevantTypes=[";
        for (const std::string& type : *relevantTypes) text += type + ",";
        text += "]";
    }
    return text + ")";
}

void BaseCondition::Initialize(uint32_t newId, uint32_t newCount, TypeList types,
                               std::vector<uint32_t> prerequisites) {
    id = newId;
    count = newCount;
    relevantTypes = std::move(types);
    prerequisiteConditions = std::move(prerequisites);
}

bool BaseCondition::IsTypeApplicable(const ITrigger& trigger) const {
    // An absent list accepts any type, but a list that is present and empty accepts none.
    if (!relevantTypes) return true;
    return std::find(relevantTypes->begin(), relevantTypes->end(), trigger.Type()) !=
           relevantTypes->end();
}

}  // namespace town
