// Puts the definitions a sheet loader read into their map by key, the first of a key kept.
#pragma once

#include <string>

#include "foundation/MVUtils.h"
#include "foundation/Value.h"

namespace town {

// Makes each record a `Definition` through its `FromDict` and adds it under keyOf(definition);
// a key already taken keeps the old one and logs "<what> Collision!\nOld=...\nNew=...".
// No records (a missing sheet) adds nothing.
template <class Definition, class Map, class KeyOf>
void IndexDefinitions(const ListPtr& records, Map& map, const std::string& what, KeyOf keyOf) {
    if (!records) return;
    for (const Value& element : *records) {
        auto definition = Definition::FromDict(element.AsDictionary());
        auto [it, added] = map.try_emplace(keyOf(*definition), definition);
        if (!added) {
            MVUtils::ErrorLog(what + " Collision!\nOld=" + it->second->ToString() +
                              "\nNew=" + definition->ToString());
        }
    }
}

}  // namespace town
