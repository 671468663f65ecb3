/*
 * Forwards reads and writes to the held dictionary through Properties, which throws a
 * NullReferenceException for a null pointer, so a missing dictionary fails at first use and not at
 * construction.
 */
#include "foundation/ReadWriteIndexer.h"

#include "foundation/Exception.h"

namespace town {

ReadWriteIndexer::ReadWriteIndexer(DictPtr properties) : properties(std::move(properties)) {}

// Const, yet it gives a mutable dictionary: the constness of the indexer covers the pointer, not
// what it points to.
Dictionary& ReadWriteIndexer::Properties() const {
    if (!properties)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    return *properties;
}

const Value& ReadWriteIndexer::Item(std::string_view property) const {
    return Properties().Get(property);
}

void ReadWriteIndexer::SetItem(std::string_view property, Value value) {
    Properties().Set(property, std::move(value));
}

bool ReadWriteIndexer::ContainsKey(std::string_view property) const {
    return Properties().ContainsKey(property);
}

bool ReadWriteIndexer::TryGetValue(std::string_view property, Value& value) const {
    return Properties().TryGetValue(property, value) && !value.IsNull();
}

void ReadWriteIndexer::Remove(std::string_view property) {
    // The result of the removal itself tells whether the key was there, so no separate lookup is
    // needed.
    if (!Properties().Remove(property))
        throw InvalidOperationException("No key: " + std::string(property));
}

}  // namespace town
