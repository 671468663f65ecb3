// Did-keyed amount and position maps and their JSON forms (did as decimal text -> amount or
// {"x","y"}).
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>

#include "foundation/Dictionary.h"
#include "platform/engine/Vector2.h"

namespace town {

// Entries iterate in the order their dids were first added. Costs and rewards share these by
// handle: a map handed out is the live map.
using AmountMap = tsl::ordered_map<int32_t, int32_t>;
using AmountMapPtr = std::shared_ptr<AmountMap>;
using PositionMap = tsl::ordered_map<int32_t, platform::Vector2>;
using PositionMapPtr = std::shared_ptr<PositionMap>;

class AmountDictionary {
  public:
    // A new amount object, one key per entry in map order.
    static DictPtr ToJSONDict(const AmountMap& amounts);
    // A new position object: did text -> {"x", "y"}.
    static DictPtr ToJSONDict(const PositionMap& positions);
    // A key that is not a decimal 32-bit integer, or a value MVUtils::LoadInt refuses, fails the
    // whole read. A null dictionary is a NullReferenceException.
    static AmountMapPtr FromJSONDict(const DictPtr& dictionary);
    // Each value must be a dictionary; a missing "x" or "y" reads as 0.
    static PositionMapPtr FromJSONDictVector2(const DictPtr& dictionary);
};

}  // namespace town
