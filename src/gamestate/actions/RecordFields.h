// Reading and writing the keys that several record types share.
#pragma once

#include <cstdint>
#include <string_view>

#include "content/Cost.h"
#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

class RecordFields {
  public:
    // "target" as an identity; the key is required (KeyNotFoundException).
    static Identity TargetOf(const DictPtr& data);
    // A required epoch-seconds key (KeyNotFoundException without it); a value that does not
    // convert is logged and reads as 0.
    static uint64_t RequiredTime(const DictPtr& data, std::string_view key);
    // A required list key: KeyNotFoundException without it, NullReferenceException for null,
    // InvalidCastException for a value of another kind.
    static ListPtr ListOf(const DictPtr& data, std::string_view key);
    // A value that must be an object: NullReferenceException for null, InvalidCastException
    // for another kind.
    static DictPtr ObjectOf(const Value& value);
    // A required cost key; a null value reads as no cost (null).
    static CostPtr CostOf(const DictPtr& data, std::string_view key);
    // A cost's JSON form; null for no cost.
    static Value CostValue(const CostPtr& cost);
    // farm "buildings"' first entry whose "label" is the identity's text; null when none.
    static DictPtr SavedBuilding(const DictPtr& gameState, const Identity& id);
    // The entry of farm[list] whose "label" is the identity's text; null when none.
    static DictPtr SavedEntry(const DictPtr& gameState, std::string_view list, const Identity& id);
};

}  // namespace town
