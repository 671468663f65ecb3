// The one JSON-like value of the game: scalars by value, dictionaries and lists by shared handle.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

namespace town {

class Dictionary;
class List;
using DictPtr = std::shared_ptr<Dictionary>;
using ListPtr = std::shared_ptr<List>;

enum class ValueKind {
    Null,
    Bool,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    Dictionary,
    List,
    Object,
};

// A non-JSON object filed in a dictionary (a blueprint's state machine, say). Never written as
// JSON; compared by identity.
struct ObjectHandle {
    std::shared_ptr<void> pointer;
    std::type_index type;
};

class Value {
  public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T v) {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
            data_ = static_cast<int32_t>(v);
        } else if constexpr (std::is_unsigned_v<T> && sizeof(T) <= 2) {
            data_ = static_cast<int32_t>(v);
        } else if constexpr (std::is_unsigned_v<T> && sizeof(T) <= 4) {
            data_ = static_cast<uint32_t>(v);
        } else if constexpr (std::is_signed_v<T>) {
            data_ = static_cast<int64_t>(v);
        } else {
            data_ = static_cast<uint64_t>(v);
        }
    }
    Value(float f) : data_(f) {}
    Value(double d) : data_(d) {}
    Value(const char* s);
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::in_place_type<std::string>, s) {}
    // An empty optional text is null.
    Value(const std::optional<std::string>& s);
    // A null handle is a null value.
    Value(DictPtr d);
    Value(ListPtr l);
    Value(ObjectHandle o) : data_(std::move(o)) {}

    template <class T>
    static Value FromObject(std::shared_ptr<T> object) {
        if (!object) return Value();
        return Value(ObjectHandle{std::static_pointer_cast<void>(std::move(object)),
                                  std::type_index(typeid(T))});
    }

    ValueKind Kind() const { return static_cast<ValueKind>(data_.index()); }
    bool IsNull() const { return Kind() == ValueKind::Null; }
    bool IsBool() const { return Kind() == ValueKind::Bool; }
    bool IsString() const { return Kind() == ValueKind::String; }
    bool IsDictionary() const { return Kind() == ValueKind::Dictionary; }
    bool IsList() const { return Kind() == ValueKind::List; }
    bool IsObject() const { return Kind() == ValueKind::Object; }
    // Any of the six number kinds.
    bool IsNumber() const;
    // Int32, UInt32, Int64 or UInt64.
    bool IsInteger() const;
    bool IsFloatingPoint() const {
        return Kind() == ValueKind::Float || Kind() == ValueKind::Double;
    }

    // Exact-kind reads: any other kind is an InvalidCastException.
    bool AsBool() const;
    int32_t AsInt32() const;
    uint32_t AsUInt32() const;
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    // Null gives a null handle; any other non-container kind is an InvalidCastException.
    DictPtr AsDictionary() const;
    ListPtr AsList() const;
    // Null for a null text.
    std::optional<std::string> AsNullableString() const;
    const ObjectHandle& AsObjectHandle() const;
    // The held object when it has exactly type T, else null.
    template <class T>
    std::shared_ptr<T> AsObject() const {
        if (Kind() != ValueKind::Object) return nullptr;
        const auto& o = std::get<ObjectHandle>(data_);
        if (o.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(o.pointer);
    }

    // Any number kind as a double (exactly for all but the widest integers).
    double NumberAsDouble() const;

    // The text form used by messages and debug views: decimal integers, "True"/"False", floats to
    // 7 and doubles to 15 significant digits, texts unchanged, null as the empty text.
    std::string ToString() const;
    // The kind's name in messages: Boolean, Int32, UInt32, Int64, UInt64, Single, Double, String.
    static const char* KindName(ValueKind kind);
    const char* KindName() const { return KindName(Kind()); }

    // True when this value holds nothing to free: a scalar, or a text short enough to live
    // inside the value. Containers end such items without calling their destructors, which
    // makes dropping a large parsed tree much cheaper.
    bool HoldsNothingToFree() const noexcept {
        const auto kind = Kind();
        if (kind < ValueKind::String) return true;
        return kind == ValueKind::String && IsLocalText(*std::get_if<std::string>(&data_));
    }
    // A text held in the string's own inline room, with no allocation behind it.
    static bool IsLocalText(const std::string& text) noexcept {
        return text.capacity() <= std::string().capacity();
    }

    // Containers are copied through; everything else is shared or copied by value.
    Value DeepCopy() const;

    // Scalars compare by kind and value, containers and objects by identity.
    friend bool operator==(const Value& a, const Value& b);
    size_t Hash() const;

  private:
    std::variant<std::monostate, bool, int32_t, uint32_t, int64_t, uint64_t, float, double,
                 std::string, DictPtr, ListPtr, ObjectHandle>
        data_;
};

}  // namespace town

template <>
struct std::hash<town::Value> {
    size_t operator()(const town::Value& v) const { return v.Hash(); }
};
