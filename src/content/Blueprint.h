// One entity definition: invariable properties shared by every instance, and variable defaults.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/EntityType.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/ReadWriteIndexer.h"

namespace town {

// A property is a Value; typed objects (display controllers, vectors, costs, reward
// definitions, skins, particle requests) are filed as shared objects (Value::FromObject) and
// read back through InvariableObject, which checks their type.
class Blueprint {
  public:
    Blueprint();
    Blueprint(const Blueprint&) = delete;
    Blueprint& operator=(const Blueprint&) = delete;

    ReadWriteIndexer& Invariable() { return iindexer; }
    const ReadWriteIndexer& Invariable() const { return iindexer; }
    // The invariable table itself, not a copy.
    DictPtr InvariableProperties() const { return iproperties; }
    ReadWriteIndexer& Variable() { return vindexer; }
    const ReadWriteIndexer& Variable() const { return vindexer; }
    // A fresh shallow copy of the variable defaults, one per new instance.
    DictPtr VariableProperties() const;
    // The kind flag stored under invariable "type" (an Int32); absent or another kind fails.
    EntityType PrimaryType() const;

    // The limit of the invariable "instance_limit" (an AmountMap of level -> limit) at the
    // nearest level present among level, level - 1 ... 0; none when no such level is there,
    // for a negative level, and when the blueprint has no limit table (absent or null).
    std::optional<int32_t> GetInstanceLimitByLevel(int32_t level) const;
    // The kind's flag name + " blueprint: " + the display name ("BUILDING blueprint: House");
    // "Blueprint" when "type" or "name" is missing or null.
    std::string ToString() const;

    // The shared object of type T under property; null for a null property. An absent property
    // is a KeyNotFoundException, any other value an InvalidCastException.
    template <class T>
    std::shared_ptr<T> InvariableObject(std::string_view property) const {
        const Value& value = iindexer.Item(property);
        if (value.IsNull()) return nullptr;
        if (auto object = value.AsObject<T>()) return object;
        throw InvalidCastException("Invariable property " + std::string(property) +
                                   " does not hold the asked object type");
    }

    // A disabled blueprint gets no display assets.
    bool Disabled = false;
    DictPtr iproperties;
    ReadWriteIndexer iindexer;
    DictPtr vproperties;
    ReadWriteIndexer vindexer;
};

}  // namespace town
