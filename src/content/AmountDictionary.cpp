/*
 * Converts did-keyed maps to JSON dictionaries and back, building a new container each way and
 * walking the source in its own order. Writing turns each did into decimal text and reading parses
 * that text again. A conversion that throws ends the read, so the caller never receives a
 * half-filled map.
 */
#include "content/AmountDictionary.h"

#include <string>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"

namespace town {

namespace {

void CheckNotNull(const DictPtr& dictionary) {
    if (!dictionary)
        throw NullReferenceException("Object reference not set to an instance of an object.");
}

}  // namespace

DictPtr AmountDictionary::ToJSONDict(const AmountMap& amounts) {
    DictPtr out = std::make_shared<Dictionary>(amounts.size());
    for (const auto& [did, amount] : amounts) out->Set(std::to_string(did), amount);
    return out;
}

DictPtr AmountDictionary::ToJSONDict(const PositionMap& positions) {
    DictPtr out = std::make_shared<Dictionary>(positions.size());
    for (const auto& [did, position] : positions) {
        DictPtr xy = std::make_shared<Dictionary>(2);
        xy->Add("x", position.x);
        xy->Add("y", position.y);
        out->Set(std::to_string(did), xy);
    }
    return out;
}

AmountMapPtr AmountDictionary::FromJSONDict(const DictPtr& dictionary) {
    // Has to come before Count() and the loop, which dereference the handle.
    CheckNotNull(dictionary);
    auto map = std::make_shared<AmountMap>();
    map->reserve(dictionary->Count());
    for (const auto& [key, value] : *dictionary) {
        // Should two key texts parse to the same did, the later amount overwrites the earlier one,
        // while the entry keeps its first place in the order.
        int32_t did = NumberText::ParseInt32(key);
        // The entry in hand, read as LoadInt reads the key, without a second lookup.
        (*map)[did] = MVUtils::LoadIntObjectHelper(value);
    }
    return map;
}

PositionMapPtr AmountDictionary::FromJSONDictVector2(const DictPtr& dictionary) {
    CheckNotNull(dictionary);
    auto map = std::make_shared<PositionMap>();
    map->reserve(dictionary->Count());
    for (const auto& [key, value] : *dictionary) {
        int32_t did = NumberText::ParseInt32(key);
        DictPtr nested = value.AsDictionary();
        // Declared inside the loop so that no coordinate carries over from the previous entry.
        platform::Vector2 position;
        MVUtils::LoadVector2(position, nested);
        (*map)[did] = position;
    }
    return map;
}

}  // namespace town
