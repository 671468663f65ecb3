// Text views of dictionaries and lists for log lines and assertion messages.
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"

namespace town {

// Renders dictionaries and lists as indented multi-line text. PrintDict and PrintList walk their
// entries and pass the values to PrintGenericValue, which calls back into them for nested
// containers with a longer lead.
std::string MVUtils::DebugDictToString(const DictPtr& d) {
    return "[Dictionary Debug View]\n" + PrintDict(d, "");
}

std::string MVUtils::DebugListToString(const ListPtr& l) {
    return "[List Debug View]\n" + PrintList(l, "");
}

// The whole text is built before DebugLog decides whether to keep it, so the cost is paid even
// when logging is off.
void MVUtils::DebugDict(const DictPtr& d) { DebugLog(DebugDictToString(d)); }

std::string MVUtils::PrintDict(const DictPtr& d, const std::string& lead) {
    if (!d) return "null";
    std::string out = "{\n";
    // Each nesting level indents by two spaces: one is added here and one more in
    // PrintGenericValue.
    const std::string inner = lead + " ";
    for (const auto& [key, value] : *d) {
        out += lead;
        out += key;
        out += ':';
        // A null value shows as nothing.
        if (!value.IsNull()) out += PrintGenericValue(value, inner);
        out += ",\n";
    }
    out += lead;
    out += '}';
    return out;
}

std::string MVUtils::PrintList(const ListPtr& l, const std::string& lead) {
    if (!l) return "null";
    std::string out = "[\n";
    const std::string inner = lead + " ";
    for (size_t i = 0; i < l->Count(); ++i) {
        out += lead;
        out += std::to_string(i);
        out += ':';
        out += PrintGenericValue(l->Get(i), inner);
        out += ",\n";
    }
    out += lead;
    out += ']';
    return out;
}

std::string MVUtils::PrintIntDictionary(const IntDictionary& d) {
    std::string out = "{ ";
    for (const auto& [key, value] : d)
        out += "\n " + std::to_string(key) + ": " + std::to_string(value) + ",";
    // Removes the comma after the last entry. With an empty table it removes the space after the
    // brace instead, so out always has a character to lose.
    out.pop_back();
    out += "\n }";
    return out;
}

std::string MVUtils::PrintGenericValue(const Value& v, const std::string& lead) {
    // Reached for null list elements; PrintDict skips null values before calling.
    if (v.IsNull()) return "null\n";
    if (v.IsDictionary()) return PrintDict(v.AsDictionary(), lead + " ");
    if (v.IsList()) return PrintList(v.AsList(), lead + " ");
    if (auto table = v.AsObject<IntDictionary>()) return PrintIntDictionary(*table);
    return v.ToString();
}

}  // namespace town
