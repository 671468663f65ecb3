// A read-only property view over a dictionary the creator owns.
#pragma once

#include <string_view>

#include "foundation/Dictionary.h"

namespace town {

class ReadOnlyIndexer {
  public:
    // Keeps properties by reference; it is never copied.
    explicit ReadOnlyIndexer(DictPtr properties);

    // The stored value; an absent name is a KeyNotFoundException.
    const Value& Item(std::string_view property) const;
    bool ContainsKey(std::string_view property) const;
    // value is the stored value or null; true only for a present, non-null value.
    bool TryGetValue(std::string_view property, Value& value) const;

    DictPtr properties;

  private:
    const Dictionary& Properties() const;
};

}  // namespace town
