/*
 * Reads the keys common to JSON conditions into the base condition and writes the type, id and
 * count back; Parse serves loaded conditions and Initialize takes the same values directly.
 */
#include "quests/LoadableCondition.h"

#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

DictPtr LoadableCondition::ToDict() const {
    auto dict = Dictionary::Create();
    dict->Set(TYPE, loadTokenType);
    dict->Set(ID, Id());
    dict->Set(COUNT, Count());
    return dict;
}

std::string LoadableCondition::ToString() const {
    return "LoadableCondition:(loadTokenType=" + loadTokenType + ", " + BaseCondition::ToString() +
           ")";
}

void LoadableCondition::Parse(const DictPtr& loadedData, const std::string& loadToken,
                              TypeList relevantTypes) {
    // Kept as an optional so that an absent count, which becomes 1, can still be told from a
    // written 1.
    const std::optional<uint32_t> count = MVUtils::TryLoadUint(loadedData, COUNT);
    hasCountField = count.has_value();
    std::vector<uint32_t> prerequisites;
    if (const ListPtr list = MVUtils::TryLoadList(loadedData, PREREQUISITES, ListKind::UInt32))
        for (const Value& id : *list) prerequisites.push_back(id.AsUInt32());
    // A missing id throws here, before the base is initialised.
    const uint32_t id = MVUtils::LoadUint(loadedData, ID);
    BaseCondition::Initialize(id, count.value_or(1), std::move(relevantTypes),
                              std::move(prerequisites));
    loadTokenType = loadToken;
}

// Leaves hasCountField alone, so it stays true on a new object.
void LoadableCondition::Initialize(uint32_t id, uint32_t count, const std::string& loadToken,
                                   TypeList relevantTypes,
                                   std::vector<uint32_t> prerequisiteConditions) {
    BaseCondition::Initialize(id, count, std::move(relevantTypes),
                              std::move(prerequisiteConditions));
    loadTokenType = loadToken;
}

}  // namespace town
