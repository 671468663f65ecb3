// List and dictionary helpers over the game's data dictionaries.
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "services/sync/KXSettings.h"

namespace town {

// Reads typed lists out of data dictionaries and copies or merges whole lists and dictionaries.
// LoadList hands back the stored list when its element kind already matches; an untyped list is
// converted element by element into a new list, which is not written back. TryLoadList and
// GetOrCreateList add their own answer for a missing key, null or a newly stored list. Bad input
// ends in an exception, except where GetOrCreateList runs with validity assertions off.
ListPtr MVUtils::LoadList(const DictPtr& data, std::string_view key, ListKind kind) {
    KeyCheckIfAsserting(data, key);
    const Value& value = Lookup(data, key);
    if (value.IsList() && value.AsList()->ElementKind() == kind) return value.AsList();
    if (value.IsNull())
        throw NullReferenceException("Object reference not set to an instance of an object.");
    // Only an Any list may be converted. A list typed otherwise is refused, so asking a
    // List<Int32> for Int64 elements throws instead of widening them.
    if (!value.IsList() || value.AsList()->ElementKind() != ListKind::Any)
        throw InvalidCastException(
            std::string("Unable to cast object of type '") +
            (value.IsList()
                 ? std::string("List<") + List::KindName(value.AsList()->ElementKind()) + ">"
                 : std::string(value.KindName())) +
            "' to type 'List<Object>'.");
    ListPtr source = value.AsList();
    ListPtr result = List::Create(kind);
    result->Reserve(source->Count());
    for (const Value& element : *source) result->Add(ConvertElement(element, kind));
    return result;
}

ListPtr MVUtils::TryLoadList(const DictPtr& data, std::string_view key, ListKind kind) {
    // Only the missing key is forgiven: once Find reports one, a wrong type or an unconvertible
    // element still throws from LoadList.
    if (!Find(data, key)) return nullptr;
    return LoadList(data, key, kind);
}

ListPtr MVUtils::GetOrCreateList(const DictPtr& dict, std::string_view target, ListKind kind) {
    const Value* stored = Find(dict, target);
    if (!stored) {
        ListPtr created = List::Create(kind);
        dict->Set(target, created);
        return created;
    }
    // The kind must match exactly; unlike LoadList, an Any list is not converted here.
    bool isListOfKind = stored->IsList() && stored->AsList()->ElementKind() == kind;
    if (KXSettings::AssertDataValidity)
        Assert(isListOfKind, TextFormat::Format("Found data at '{0}' but it is not a List<{1}>",
                                                std::string(target), List::KindName(kind)));
    // With the assertion off, a mismatch yields an empty list that is not attached to dict, so
    // what the caller adds to it is not kept there.
    return isListOfKind ? stored->AsList() : List::Create(kind);
}

ListPtr MVUtils::CloneAndCastList(const ListPtr& list, ListKind target) {
    if (!list)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    ListPtr result = List::Create(target);
    result->Reserve(list->Count());
    for (const Value& element : *list) {
        // Elements are checked, not converted: one that the target kind does not admit stops the
        // copy with an exception.
        if (!result->Admits(element))
            throw InvalidCastException(std::string("Unable to cast object of type '") +
                                       element.KindName() + "' to type '" + List::KindName(target) +
                                       "'.");
        result->Add(element);
    }
    return result;
}

DictPtr MVUtils::CloneDictionary(const DictPtr& source) {
    if (!source)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    auto result = std::make_shared<Dictionary>(source->Count());
    for (const auto& [key, value] : *source) result->Add(key, value);
    return result;
}

void MVUtils::CloneDictionaryInPlace(const DictPtr& source, const DictPtr& dest) {
    // Both pointers are checked before Clear, so a null source leaves dest as it was.
    if (!source || !dest)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    if (source == dest) return;  // clearing first would lose the entries
    dest->Clear();
    for (const auto& [key, value] : *source) dest->Add(key, value);
}

DictPtr MVUtils::ConcatenateDictionaryInPlace(const DictPtr& dest, const DictPtr& source) {
    if (!source || !dest)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    for (const auto& [key, value] : *source) {
        // Entries merge one at a time, so those added before a duplicate key stay in dest when
        // this throws. Passing the same non-empty dictionary as both arguments throws at its first
        // key.
        if (dest->ContainsKey(key))
            throw ArgumentException("Destination dictionary already contains key " + key);
        dest->Add(key, value);
    }
    return dest;
}

}  // namespace town
