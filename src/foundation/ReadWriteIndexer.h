// A read-write property view over a dictionary the creator owns; writes change that dictionary.
#pragma once

#include <string_view>

#include "foundation/Dictionary.h"

namespace town {

class ReadWriteIndexer {
  public:
    // Keeps properties by reference; it is never copied.
    explicit ReadWriteIndexer(DictPtr properties);

    // The stored value; an absent name is a KeyNotFoundException.
    const Value& Item(std::string_view property) const;
    // Stores or replaces the value.
    void SetItem(std::string_view property, Value value);
    bool ContainsKey(std::string_view property) const;
    // value is the stored value or null; true only for a present, non-null value.
    bool TryGetValue(std::string_view property, Value& value) const;
    // An absent name is an InvalidOperationException "No key: <name>".
    void Remove(std::string_view property);

    DictPtr properties;

  private:
    Dictionary& Properties() const;
};

}  // namespace town
