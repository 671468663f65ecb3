// Typed reads and writes of an entity's property bags, with errors that name the key.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "foundation/Value.h"

namespace town {

// A bag is a ReadOnlyIndexer or a ReadWriteIndexer. Each key holds one stored kind: bool,
// Int32, UInt64 (times, durations, and unsigned 32-bit keys, range-checked when read as
// uint32_t), Single, Double, String, a dictionary, a list, or a typed object. Null is the empty
// value; an absent key is a KeyNotFoundException naming it, another kind an
// InvalidCastException naming the key and both kinds.
class PropertyBag {
  public:
    // The value under a key that must be present and not null.
    template <class T, class Bag>
    static T Get(const Bag& bag, std::string_view key) {
        return Read<T>(bag.Item(key), key);
    }

    // No value when the key is absent or null.
    template <class T, class Bag>
    static std::optional<T> GetNullable(const Bag& bag, std::string_view key) {
        if (!bag.ContainsKey(key)) return std::nullopt;
        const Value& value = bag.Item(key);
        if (value.IsNull()) return std::nullopt;
        return Read<T>(value, key);
    }

    // A key that must be present; no value when it is null.
    template <class T, class Bag>
    static std::optional<T> GetNullableRequired(const Bag& bag, std::string_view key) {
        const Value& value = bag.Item(key);
        if (value.IsNull()) return std::nullopt;
        return Read<T>(value, key);
    }

    // fallback when the key is absent or null.
    template <class T, class Bag>
    static T GetOr(const Bag& bag, std::string_view key, T fallback) {
        auto value = GetNullable<T>(bag, key);
        return value ? *value : fallback;
    }

    // The typed object under a key that must be present; null for a null value.
    template <class T, class Bag>
    static std::shared_ptr<T> GetObject(const Bag& bag, std::string_view key) {
        const Value& value = bag.Item(key);
        if (value.IsNull()) return nullptr;
        if (auto object = value.AsObject<T>()) return object;
        ThrowCast(key, value, TypeName(typeid(T)));
    }

    // Null for no value, else the value in its stored kind.
    template <class T>
    static Value ToValue(const std::optional<T>& value) {
        if (!value) return Value();
        return Value(*value);
    }

    // One stored value read as T.
    template <class T>
    static T Read(const Value& value, std::string_view key) {
        if constexpr (std::is_same_v<T, bool>) {
            if (value.IsBool()) return value.AsBool();
            ThrowCast(key, value, "Boolean");
        } else if constexpr (std::is_same_v<T, int32_t>) {
            if (value.Kind() == ValueKind::Int32) return value.AsInt32();
            ThrowCast(key, value, "Int32");
        } else if constexpr (std::is_same_v<T, uint32_t>) {
            if (value.Kind() == ValueKind::UInt64) return CheckUInt32(value.AsUInt64(), key);
            ThrowCast(key, value, "UInt64");
        } else if constexpr (std::is_same_v<T, uint64_t>) {
            if (value.Kind() == ValueKind::UInt64) return value.AsUInt64();
            ThrowCast(key, value, "UInt64");
        } else if constexpr (std::is_same_v<T, float>) {
            if (value.Kind() == ValueKind::Float) return value.AsFloat();
            ThrowCast(key, value, "Single");
        } else if constexpr (std::is_same_v<T, double>) {
            if (value.Kind() == ValueKind::Double) return value.AsDouble();
            ThrowCast(key, value, "Double");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (value.IsString()) return value.AsString();
            ThrowCast(key, value, "String");
        } else if constexpr (std::is_same_v<T, DictPtr>) {
            if (value.IsDictionary()) return value.AsDictionary();
            ThrowCast(key, value, "Dictionary");
        } else if constexpr (std::is_same_v<T, ListPtr>) {
            if (value.IsList()) return value.AsList();
            ThrowCast(key, value, "List");
        } else {
            static_assert(sizeof(T) == 0, "not a stored property kind");
        }
    }

    // The plain class name of a type, without namespaces ("VendingDecorator").
    static std::string TypeName(const std::type_info& type);

    [[noreturn]] static void ThrowCast(std::string_view key, const Value& value,
                                       std::string_view wanted);

  private:
    static uint32_t CheckUInt32(uint64_t value, std::string_view key);
};

}  // namespace town
