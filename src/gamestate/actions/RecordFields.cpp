/*
 * Gives the record types one shared way to read required keys, convert costs and find saved farm
 * entries. The readers go through Get, so an absent key raises an exception, while the searches
 * for saved entries answer null and leave the decision to the caller. CostOf and CostValue are
 * counterparts, with a null cost standing for a null value in both directions.
 */
#include "gamestate/actions/RecordFields.h"

#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

Identity RecordFields::TargetOf(const DictPtr& data) {
    return Identity(data->Get("target").AsString());
}

uint64_t RecordFields::RequiredTime(const DictPtr& data, std::string_view key) {
    // Get raises the KeyNotFoundException of a missing key.
    static_cast<void>(data->Get(key));
    // The default of 0 would hide an absent key, which is why Get has to run first.
    return MVUtils::LoadUlong(data, key, 0);
}

ListPtr RecordFields::ListOf(const DictPtr& data, std::string_view key) {
    const ListPtr list = data->Get(key).AsList();
    if (!list)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    return list;
}

DictPtr RecordFields::ObjectOf(const Value& value) {
    const DictPtr object = value.AsDictionary();
    if (!object)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    return object;
}

CostPtr RecordFields::CostOf(const DictPtr& data, std::string_view key) {
    return Cost::FromObject(data->Get(key));
}

Value RecordFields::CostValue(const CostPtr& cost) {
    return cost ? Value(cost->ToDict()) : Value();
}

DictPtr RecordFields::SavedBuilding(const DictPtr& gameState, const Identity& id) {
    return SavedEntry(gameState, "buildings", id);
}

DictPtr RecordFields::SavedEntry(const DictPtr& gameState, std::string_view list,
                                 const Identity& id) {
    const DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    const ListPtr entries = MVUtils::TryLoadList(farm, list, ListKind::Any);
    if (!entries) return nullptr;
    for (const Value& entry : *entries) {
        // Entries of another kind, or without a string "label", are passed over, so one odd entry
        // does not end the search.
        if (!entry.IsDictionary()) continue;
        const Value* label = entry.AsDictionary()->Find("label");
        // Callers change the saved game by setting keys on the dictionary returned here, so it
        // must remain the entry itself and not become a copy.
        if (label && label->IsString() && label->AsString() == id.Describe())
            return entry.AsDictionary();
    }
    return nullptr;
}

}  // namespace town
