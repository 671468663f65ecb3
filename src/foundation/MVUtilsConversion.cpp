// The conversion rules behind the dictionary readers: numbers, booleans, texts, dictionaries and
// list elements.
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"

namespace town {

namespace {

// Converts loosely typed Values into the numbers, booleans, texts, dictionaries and list elements
// that callers ask for. ConvertNumber picks a route by the stored kind: FromWhole for integers,
// FromFloating for floating values and ParseNumber for strings, and integer targets are
// range-checked on each of them. ConvertElement builds on it for list elements, with its own rules
// for null, text and booleans. What cannot be converted raises an exception that names the target
// type or quotes the text where it can.
template <class T>
const char* TargetName() {
    if constexpr (std::is_same_v<T, int32_t>) return "Int32";
    if constexpr (std::is_same_v<T, uint32_t>) return "UInt32";
    if constexpr (std::is_same_v<T, int64_t>) return "Int64";
    if constexpr (std::is_same_v<T, uint64_t>) return "UInt64";
    if constexpr (std::is_same_v<T, float>) return "Single";
    if constexpr (std::is_same_v<T, double>) return "Double";
}

template <class T>
[[noreturn]] void ThrowOverflow() {
    std::string name = TargetName<T>();
    // Chosen by first letter, which gives "an Int32" and "an Int64" but "a UInt32" and "a Single".
    const char* article = name[0] == 'I' ? "an " : "a ";
    throw OverflowException("Value was either too large or too small for " + std::string(article) +
                            name + ".");
}

[[noreturn]] void ThrowCast(const Value& v, const char* target) {
    throw InvalidCastException(std::string("Unable to cast object of type '") + v.KindName() +
                               "' to type '" + target + "'.");
}

// Nearest integer, ties to the even neighbour.
double RoundHalfEven(double x) {
    double r = std::round(x);
    // std::round moves halves away from zero, so exact halves are redone at half scale: 2.5
    // becomes round(1.25) * 2 = 2, and 3.5 becomes round(1.75) * 2 = 4.
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
    return r;
}

// A whole number of any integer type, kept when it fits T.
template <class T, class V>
T FromWhole(V v) {
    if constexpr (std::is_floating_point_v<T>) {
        // No range check is needed, but precision can go: 16777217 becomes 16777216 as a float.
        return static_cast<T>(v);
    } else {
        // in_range compares true values across signedness, so -1 overflows for UInt32 instead of
        // wrapping to 4294967295.
        if (!std::in_range<T>(v)) ThrowOverflow<T>();
        return static_cast<T>(v);
    }
}

template <class T>
T FromFloating(double d) {
    if constexpr (std::is_same_v<T, double>) {
        return d;
    } else if constexpr (std::is_same_v<T, float>) {
        // Out-of-range doubles become infinities, as the hardware conversion gives them.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
            return d > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
        return static_cast<float>(d);
    } else {
        if (std::isnan(d)) ThrowOverflow<T>();
        // Rounding comes before the range check. For Int32, 2147483647.4 still fits, while
        // 2147483647.5 rounds to 2147483648 and overflows; for UInt32, -0.5 rounds to zero and is
        // accepted.
        double r = RoundHalfEven(d);
        // The bounds below are exact powers of two or exactly representable.
        constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
        // One past the maximum, built without overflowing T: for Int32, (1073741823 + 1) * 2 =
        // 2147483648. The 64-bit maxima have no exact double and would round up to this same
        // value, hence the strict comparison with an exclusive bound.
        constexpr double hiExclusive =
            static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
        if (!(r >= lo && r < hiExclusive)) ThrowOverflow<T>();
        return static_cast<T>(r);
    }
}

// Integer text: optional white space, an optional sign, decimal digits.
template <class T>
T ParseInteger(std::string_view text) {
    auto [negative, magnitude, overflow] = NumberText::ScanInteger(text);
    if (overflow) ThrowOverflow<T>();
    if (!negative) return FromWhole<T>(magnitude);
    if (magnitude == 0) return T{0};
    // A negative number may have a magnitude of at most 9223372036854775808, the one belonging to
    // the smallest int64_t; a larger one fits no target type.
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1)
        ThrowOverflow<T>();
    // The smallest int64_t has no positive counterpart, so it is named directly instead of being
    // negated.
    int64_t v = magnitude == static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1
                    ? std::numeric_limits<int64_t>::min()
                    : -static_cast<int64_t>(magnitude);
    // Narrower and unsigned targets are checked here: "-5" passes for Int32 and overflows for
    // UInt32.
    return FromWhole<T>(v);
}

// Decimal text, read the same way whatever the device's culture.
template <class T>
T ParseFloating(std::string_view text) {
    std::string_view s = NumberText::TrimSpace(text);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') NumberText::ThrowFormat();
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Text is stricter than a stored double: "1e40" read as a float throws here, while the double
    // 1e40 becomes infinity in FromFloating.
    if (ec == std::errc::result_out_of_range) ThrowOverflow<T>();
    // from_chars stops at the first character it cannot use; comparing end with the end of the
    // text refuses "1.5x" instead of returning 1.5.
    if (ec != std::errc() || end != s.data() + s.size()) NumberText::ThrowFormat();
    return value;
}

template <class T>
T ParseNumber(std::string_view text) {
    if constexpr (std::is_floating_point_v<T>)
        return ParseFloating<T>(text);
    else
        return ParseInteger<T>(text);
}

// Only the two words count, in any letter case and with outer space trimmed; "1" throws. The
// message quotes the text untrimmed.
bool ParseBool(std::string_view text) {
    std::string_view s = NumberText::TrimSpace(text);
    if (NumberText::EqualsIgnoreCase(s, "true")) return true;
    if (NumberText::EqualsIgnoreCase(s, "false")) return false;
    throw FormatException("String '" + std::string(text) +
                          "' was not recognized as a valid Boolean.");
}

}  // namespace

// Null counts as zero and a boolean as 1 or 0. Kinds without a case, such as lists and
// dictionaries, raise the cast error.
template <class T>
T MVUtils::ConvertNumber(const Value& v) {
    switch (v.Kind()) {
        case ValueKind::Null:
            return T{0};
        case ValueKind::Bool:
            return v.AsBool() ? T{1} : T{0};
        case ValueKind::Int32:
            return FromWhole<T>(v.AsInt32());
        case ValueKind::UInt32:
            return FromWhole<T>(v.AsUInt32());
        case ValueKind::Int64:
            return FromWhole<T>(v.AsInt64());
        case ValueKind::UInt64:
            return FromWhole<T>(v.AsUInt64());
        case ValueKind::Float:
            return FromFloating<T>(v.AsFloat());
        case ValueKind::Double:
            return FromFloating<T>(v.AsDouble());
        case ValueKind::String:
            return ParseNumber<T>(v.AsString());
        default:
            ThrowCast(v, TargetName<T>());
    }
}

// The template body is visible only in this source file, so other files can link against just
// these six instantiations. Another number type needs a line here and a branch in TargetName.
template int32_t MVUtils::ConvertNumber<int32_t>(const Value&);
template uint32_t MVUtils::ConvertNumber<uint32_t>(const Value&);
template int64_t MVUtils::ConvertNumber<int64_t>(const Value&);
template uint64_t MVUtils::ConvertNumber<uint64_t>(const Value&);
template float MVUtils::ConvertNumber<float>(const Value&);
template double MVUtils::ConvertNumber<double>(const Value&);

// Strict, unlike the Bool branch of ConvertElement: the number 1 and the text "true" are both
// refused.
bool MVUtils::ConvertBool(const Value& v) {
    if (v.IsNull())
        throw NullReferenceException("Object reference not set to an instance of an object.");
    if (!v.IsBool()) ThrowCast(v, "Boolean");
    return v.AsBool();
}

// Null comes back as nullopt, which keeps it apart from an empty text. Numbers are refused here,
// although ConvertElement turns them into text.
std::optional<std::string> MVUtils::ConvertText(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    if (!v.IsString()) ThrowCast(v, "String");
    return v.AsString();
}

DictPtr MVUtils::ConvertDict(const Value& v) {
    if (v.IsNull()) return nullptr;
    if (!v.IsDictionary()) ThrowCast(v, "Dictionary");
    return v.AsDictionary();
}

Value MVUtils::ConvertElement(const Value& v, ListKind kind) {
    const char* name = List::KindName(kind);
    bool scalar = v.IsNumber() || v.IsBool() || v.IsString();
    switch (kind) {
        case ListKind::Any:
            return v;
        case ListKind::String:
            if (v.IsNull() || v.IsString()) return v;
            if (!scalar) ThrowCast(v, name);
            return Value(v.ToString());
        case ListKind::Dictionary:
            if (v.IsNull() || v.IsDictionary()) return v;
            ThrowCast(v, name);
        case ListKind::Bool:
            if (v.IsBool()) return v;
            if (v.IsString()) return Value(ParseBool(v.AsString()));
            // Any non-zero number is true, so 0.5 is true as well.
            if (v.IsNumber()) return Value(v.NumberAsDouble() != 0.0);
            ThrowCast(v, name);
        default:
            break;
    }
    // Number kinds: null is no number here, and containers do not convert.
    if (!scalar) ThrowCast(v, name);
    switch (kind) {
        case ListKind::Int32:
            return Value(ConvertNumber<int32_t>(v));
        case ListKind::UInt32:
            return Value(ConvertNumber<uint32_t>(v));
        case ListKind::Int64:
            return Value(ConvertNumber<int64_t>(v));
        case ListKind::UInt64:
            return Value(ConvertNumber<uint64_t>(v));
        case ListKind::Float:
            return Value(ConvertNumber<float>(v));
        default:
            // Stands for Double. A new ListKind without cases in these switches would also end up
            // here and be converted to double.
            return Value(ConvertNumber<double>(v));
    }
}

}  // namespace town
