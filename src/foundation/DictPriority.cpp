/*
 * Each reader asks Holder which dictionary has the key, trying first before second, and loads the
 * value through MVUtils from that one alone. Presence decides, not the value: a key that first
 * holds with a null value still hides the one in second.
 */
#include "foundation/DictPriority.h"

#include "foundation/MVUtils.h"

namespace town {

namespace {

// The first of the two dictionaries that holds the key; null when neither does.
const DictPtr* Holder(std::string_view key, const DictPtr& first, const DictPtr& second) {
    // The result points at the caller's own handle, so it is good only while that handle lives.
    if (first && first->ContainsKey(key)) return &first;
    if (second && second->ContainsKey(key)) return &second;
    return nullptr;
}

}  // namespace

int32_t DictPriority::Int(std::string_view key, const DictPtr& first, const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    return d ? MVUtils::LoadInt(*d, key) : 0;
}

int64_t DictPriority::Long(std::string_view key, const DictPtr& first, const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    return d ? MVUtils::LoadLong(*d, key) : 0;
}

float DictPriority::Float(std::string_view key, const DictPtr& first, const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    return d ? MVUtils::LoadFloat(*d, key) : 0.0f;
}

bool DictPriority::Bool(std::string_view key, const DictPtr& first, const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    return d ? MVUtils::LoadBool(*d, key) : false;
}

std::string DictPriority::String(std::string_view key, const DictPtr& first,
                                 const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    return d ? MVUtils::LoadString(*d, key).value_or("") : std::string();
}

DictPtr DictPriority::Dict(std::string_view key, const DictPtr& first, const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    // A null from LoadDict is replaced as well, so callers need no null check; writes to the new
    // dictionary reach neither source.
    DictPtr found = d ? MVUtils::LoadDict(*d, key) : nullptr;
    return found ? found : Dictionary::Create();
}

ListPtr DictPriority::List(std::string_view key, const DictPtr& first, const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    ListPtr found = d ? MVUtils::LoadList(*d, key, ListKind::Any) : nullptr;
    // Inside DictPriority the bare name List means this method, hence the namespace.
    return found ? found : town::List::Create();
}

}  // namespace town
