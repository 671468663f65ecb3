/*
 * Turns text into numbers and scalar values into text, with failures split between malformed input
 * and values out of range. Integers pass through ScanInteger, which gathers sign, magnitude and an
 * overflow flag, and ParseInt32 then applies the limits of its type. Float and double share one
 * template that filters the characters before std::from_chars sees them. No state is kept between
 * calls.
 */
#include "foundation/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "foundation/Exception.h"
#include "foundation/TextFormat.h"

namespace town {

void NumberText::ThrowFormat() {
    throw FormatException("Input string was not in a correct format.");
}

// Returns a view into the caller's text, which must outlive it. The casts to unsigned char matter
// because std::isspace is undefined for negative values.
std::string_view NumberText::TrimSpace(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool NumberText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Accepts surrounding space, one optional sign and then decimal digits only. Range is reported
// through the overflow flag, not thrown, so that each caller can apply its own limit.
NumberText::DecimalDigits NumberText::ScanInteger(std::string_view text) {
    std::string_view s = TrimSpace(text);
    DecimalDigits digits;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        digits.negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) ThrowFormat();
    // Every character is checked even after an overflow: a stray one is still a format fault.
    for (char c : s) {
        if (c < '0' || c > '9') ThrowFormat();
        auto digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, as the product itself would wrap. After 1844674407370955161 a
        // digit 5 still fits, giving exactly the largest uint64_t, while a 6 sets the flag.
        if (digits.magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            digits.overflow = true;
        // Once overflow is set this wraps and magnitude means nothing, so callers must look at the
        // flag first.
        digits.magnitude = digits.magnitude * 10 + digit;
    }
    return digits;
}

namespace {

template <class T>
T ParseFloating(std::string_view text) {
    std::string_view s = NumberText::TrimSpace(text);
    bool negative = false;
    // The sign is taken off here because std::from_chars does not accept a leading '+'.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) NumberText::ThrowFormat();
    if (NumberText::EqualsIgnoreCase(s, "Infinity") || NumberText::EqualsIgnoreCase(s, "inf")) {
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (NumberText::EqualsIgnoreCase(s, "NaN")) return std::numeric_limits<T>::quiet_NaN();
    // from_chars would take "inf" and hex forms; only digits, a point and an exponent pass here.
    bool digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') {
            NumberText::ThrowFormat();
        }
    }
    // Catches text such as "." or "e+", which passes the character filter without holding a
    // number.
    if (!digit) NumberText::ThrowFormat();
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use: "1.2.3" ends after "1.2", and the
    // unread rest makes it a format fault.
    if (end != s.data() + s.size()) NumberText::ThrowFormat();
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero, too large to an infinity.
        bool tiny = false;
        size_t e = s.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-') tiny = true;
        // from_chars leaves value unmodified when out of range, so it is set here: "1e-400" gives
        // 0 and "1e400" infinity.
        value = tiny ? T(0) : std::numeric_limits<T>::infinity();
    } else if (ec != std::errc()) {
        NumberText::ThrowFormat();
    }
    // Negating also keeps the sign of zero, so "-0" gives negative zero.
    return negative ? -value : value;
}

}  // namespace

int32_t NumberText::ParseInt32(std::string_view text) {
    DecimalDigits digits = ScanInteger(text);
    // The most negative Int32 has one more in magnitude than the most positive.
    uint64_t limit =
        static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + (digits.negative ? 1 : 0);
    // The flag is tested along with the limit because a wrapped magnitude could look small.
    // "-2147483648" passes with limit 2147483648; the same digits without the sign throw.
    if (digits.overflow || digits.magnitude > limit)
        throw OverflowException("Value was either too large or too small for an Int32.");
    auto magnitude = static_cast<int64_t>(digits.magnitude);
    // Negation happens in 64 bits, since 2147483648 does not fit an int32_t before the sign is
    // applied.
    return static_cast<int32_t>(digits.negative ? -magnitude : magnitude);
}

float NumberText::ParseFloat(std::string_view text) { return ParseFloating<float>(text); }

double NumberText::ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::string NumberText::OfJsonValue(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Bool:
            return value.AsBool() ? "true" : "false";
        case ValueKind::Int32:
            return std::to_string(value.AsInt32());
        case ValueKind::UInt32:
            return std::to_string(value.AsUInt32());
        case ValueKind::Int64:
            return std::to_string(value.AsInt64());
        case ValueKind::UInt64:
            return std::to_string(value.AsUInt64());
        case ValueKind::Float:
            // Floats are formatted as floats: widened to double, 0.1f would become about
            // 0.10000000149.
            return TextFormat::FloatToString(value.AsFloat());
        case ValueKind::Double:
            return TextFormat::DoubleToString(value.AsDouble());
        case ValueKind::String:
            // The string comes back as it is, without quotes or escapes.
            return value.AsString();
        default:
            throw InvalidCastException(std::string("Unable to cast object of type '") +
                                       value.KindName() + "' to type 'String'.");
    }
}

}  // namespace town
