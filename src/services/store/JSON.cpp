/*
 * Parses with foundation's Json, then rebuilds the result recursively with every leaf as text:
 * {"a": [1, "x"]} becomes {"a": ["1", "x"]}.
 */
#include "services/store/JSON.h"

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"

namespace town {
namespace {

Value AsTexts(const Value& value) {
    if (value.IsDictionary()) {
        DictPtr table = Dictionary::Create();
        for (const auto& entry : *value.AsDictionary())
            table->Set(entry.first, AsTexts(entry.second));
        return Value(table);
    }
    if (value.IsList()) {
        ListPtr list = List::Create();
        for (const Value& item : *value.AsList()) list->Add(AsTexts(item));
        return Value(list);
    }
    // Strings are returned before Write, which would put JSON quotes around them.
    if (value.IsString()) return value;
    return Value(Json::Write(value));
}

}  // namespace

Value JSON::ParseJSON(std::string_view text) { return AsTexts(Json::Parse(text)); }

}  // namespace town
