// Reads a key from the first of two dictionaries that holds it: saved data over definition data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Dictionary.h"
#include "foundation/List.h"

namespace town {

// A null dictionary holds nothing; a key neither holds gives the type's default (0, false, the
// empty text, a new empty dictionary or list).
struct DictPriority {
    static int32_t Int(std::string_view key, const DictPtr& first, const DictPtr& second);
    static int64_t Long(std::string_view key, const DictPtr& first, const DictPtr& second);
    static float Float(std::string_view key, const DictPtr& first, const DictPtr& second);
    static bool Bool(std::string_view key, const DictPtr& first, const DictPtr& second);
    static std::string String(std::string_view key, const DictPtr& first, const DictPtr& second);
    static DictPtr Dict(std::string_view key, const DictPtr& first, const DictPtr& second);
    static ListPtr List(std::string_view key, const DictPtr& first, const DictPtr& second);
};

}  // namespace town
