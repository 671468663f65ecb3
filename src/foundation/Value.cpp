/*
 * Implements a tagged value that holds null, a bool, a number, text, a container or an object
 * handle. The typed reads look for exactly one stored type and throw InvalidCastException for
 * another, while NumberAsDouble and ToString accept several kinds. Equality and hashing both start
 * from the stored type, so they have to be changed together.
 */
#include "foundation/Value.h"

#include <functional>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/TextFormat.h"

namespace town {

// A null pointer stores nothing, so the value keeps its default state instead of becoming empty
// text.
Value::Value(const char* s) {
    if (s) data_ = std::string(s);
}

Value::Value(const std::optional<std::string>& s) {
    if (s) data_ = *s;
}

// A null pointer is not stored, here or in the list constructor. DeepCopy relies on this, as it
// follows a stored pointer without testing it.
Value::Value(DictPtr d) {
    if (d) data_ = std::move(d);
}

Value::Value(ListPtr l) {
    if (l) data_ = std::move(l);
}

// A bool is not a number here, and neither is text that holds digits.
bool Value::IsNumber() const {
    switch (Kind()) {
        case ValueKind::Int32:
        case ValueKind::UInt32:
        case ValueKind::Int64:
        case ValueKind::UInt64:
        case ValueKind::Float:
        case ValueKind::Double:
            return true;
        default:
            return false;
    }
}

bool Value::IsInteger() const {
    switch (Kind()) {
        case ValueKind::Int32:
        case ValueKind::UInt32:
        case ValueKind::Int64:
        case ValueKind::UInt64:
            return true;
        default:
            return false;
    }
}

namespace {

// Marked as not returning, so the readers below may end with this call and need no return value.
[[noreturn]] void ThrowCast(const Value& v, ValueKind wanted) {
    throw InvalidCastException(std::string("Unable to cast object of type '") + v.KindName() +
                               "' to type '" + Value::KindName(wanted) + "'.");
}

}  // namespace

// Defines one reader for each scalar type. The match is exact, with no widening: AsInt64 on a
// value that holds an Int32 throws, even though the number would fit. Use NumberAsDouble when the
// stored number type may vary.
#define TOWN_EXACT_READ(Method, Type, Kind)                \
    Type Value::Method() const {                           \
        if (auto p = std::get_if<Type>(&data_)) return *p; \
        ThrowCast(*this, ValueKind::Kind);                 \
    }

TOWN_EXACT_READ(AsBool, bool, Bool)
TOWN_EXACT_READ(AsInt32, int32_t, Int32)
TOWN_EXACT_READ(AsUInt32, uint32_t, UInt32)
TOWN_EXACT_READ(AsInt64, int64_t, Int64)
TOWN_EXACT_READ(AsUInt64, uint64_t, UInt64)
TOWN_EXACT_READ(AsFloat, float, Float)
TOWN_EXACT_READ(AsDouble, double, Double)

#undef TOWN_EXACT_READ

const std::string& Value::AsString() const {
    // The reference points into this value, so it must not be used after the value is destroyed or
    // assigned again. Null throws here; AsNullableString is the reader that accepts it.
    if (auto p = std::get_if<std::string>(&data_)) return *p;
    ThrowCast(*this, ValueKind::String);
}

// Null reads as a null pointer, so callers must test the result; any other kind that is not a
// dictionary throws. The result is the stored pointer, not a copy of the entries, so changes made
// through it show in this value too.
DictPtr Value::AsDictionary() const {
    if (IsNull()) return nullptr;
    if (auto p = std::get_if<DictPtr>(&data_)) return *p;
    ThrowCast(*this, ValueKind::Dictionary);
}

ListPtr Value::AsList() const {
    if (IsNull()) return nullptr;
    if (auto p = std::get_if<ListPtr>(&data_)) return *p;
    ThrowCast(*this, ValueKind::List);
}

// Only null becomes an empty optional; a number or a container still throws through AsString.
std::optional<std::string> Value::AsNullableString() const {
    if (IsNull()) return std::nullopt;
    return AsString();
}

const ObjectHandle& Value::AsObjectHandle() const {
    if (auto p = std::get_if<ObjectHandle>(&data_)) return *p;
    ThrowCast(*this, ValueKind::Object);
}

double Value::NumberAsDouble() const {
    switch (Kind()) {
        case ValueKind::Int32:
            return std::get<int32_t>(data_);
        case ValueKind::UInt32:
            return std::get<uint32_t>(data_);
        case ValueKind::Int64:
            // A double holds whole numbers exactly only up to 2^53, so larger 64-bit values may be
            // rounded.
            return static_cast<double>(std::get<int64_t>(data_));
        case ValueKind::UInt64:
            return static_cast<double>(std::get<uint64_t>(data_));
        case ValueKind::Float:
            return std::get<float>(data_);
        case ValueKind::Double:
            return std::get<double>(data_);
        default:
            // Null, bools and text end here too; nothing is parsed.
            ThrowCast(*this, ValueKind::Double);
    }
}

// Null gives empty text, so it can't be told from an empty string in the result. Containers and
// objects give only a fixed word, not their contents.
std::string Value::ToString() const {
    switch (Kind()) {
        case ValueKind::Null:
            return "";
        case ValueKind::Bool:
            return std::get<bool>(data_) ? "True" : "False";
        case ValueKind::Int32:
            return std::to_string(std::get<int32_t>(data_));
        case ValueKind::UInt32:
            return std::to_string(std::get<uint32_t>(data_));
        case ValueKind::Int64:
            return std::to_string(std::get<int64_t>(data_));
        case ValueKind::UInt64:
            return std::to_string(std::get<uint64_t>(data_));
        case ValueKind::Float:
            return TextFormat::FloatToString(std::get<float>(data_));
        case ValueKind::Double:
            return TextFormat::DoubleToString(std::get<double>(data_));
        case ValueKind::String:
            return std::get<std::string>(data_);
        case ValueKind::Dictionary:
            return "Dictionary";
        case ValueKind::List:
            return "List";
        case ValueKind::Object:
            return "Object";
    }
    // Reached only if the kind is none of those listed above.
    return "";
}

// These names appear in the cast error text, where a float is called "Single" and a bool
// "Boolean".
const char* Value::KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Null:
            return "null";
        case ValueKind::Bool:
            return "Boolean";
        case ValueKind::Int32:
            return "Int32";
        case ValueKind::UInt32:
            return "UInt32";
        case ValueKind::Int64:
            return "Int64";
        case ValueKind::UInt64:
            return "UInt64";
        case ValueKind::Float:
            return "Single";
        case ValueKind::Double:
            return "Double";
        case ValueKind::String:
            return "String";
        case ValueKind::Dictionary:
            return "Dictionary";
        case ValueKind::List:
            return "List";
        case ValueKind::Object:
            return "Object";
    }
    return "";
}

// Containers are copied through their own DeepCopy. Everything else is copied as a plain value, so
// a copied object handle still refers to the same object.
Value Value::DeepCopy() const {
    if (auto d = std::get_if<DictPtr>(&data_)) return Value((*d)->DeepCopy());
    if (auto l = std::get_if<ListPtr>(&data_)) return Value((*l)->DeepCopy());
    return *this;
}

bool operator==(const Value& a, const Value& b) {
    // Values of different kinds are never equal: an Int32 of 1 differs from an Int64 of 1.
    if (a.data_.index() != b.data_.index()) return false;
    if (auto o = std::get_if<ObjectHandle>(&a.data_))
        return o->pointer == std::get<ObjectHandle>(b.data_).pointer;
    return a.data_ == b.data_;
}

// Equal values must give equal hashes. The kind is mixed in because equality compares it first,
// and an object is hashed by its pointer because equality compares just that.
size_t Value::Hash() const {
    size_t kind = data_.index() * 0x9E3779B97F4A7C15ull;
    return std::visit(
        [kind](const auto& v) -> size_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return kind;
            } else if constexpr (std::is_same_v<T, ObjectHandle>) {
                return kind ^ std::hash<void*>{}(v.pointer.get());
            } else {
                return kind ^ std::hash<T>{}(v);
            }
        },
        data_);
}

}  // namespace town
