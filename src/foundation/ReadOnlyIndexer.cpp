/*
 * Forwards each lookup to the held dictionary through Properties, which turns a null pointer into
 * a NullReferenceException. The constructor accepts null, so that failure appears at first use.
 */
#include "foundation/ReadOnlyIndexer.h"

#include "foundation/Exception.h"

namespace town {

ReadOnlyIndexer::ReadOnlyIndexer(DictPtr properties) : properties(std::move(properties)) {}

const Dictionary& ReadOnlyIndexer::Properties() const {
    if (!properties)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    return *properties;
}

const Value& ReadOnlyIndexer::Item(std::string_view property) const {
    return Properties().Get(property);
}

bool ReadOnlyIndexer::ContainsKey(std::string_view property) const {
    return Properties().ContainsKey(property);
}

bool ReadOnlyIndexer::TryGetValue(std::string_view property, Value& value) const {
    // A key stored with null gives false here although ContainsKey gives true.
    return Properties().TryGetValue(property, value) && !value.IsNull();
}

}  // namespace town
