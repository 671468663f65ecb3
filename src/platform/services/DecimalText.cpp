#include "platform/services/DecimalText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace town::platform {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int32_t> DecimalText::ParseInt32(std::string_view text) {
    size_t start = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        start = 1;
    }
    const size_t digits = text.size() - start;
    if (digits == 0) return std::nullopt;
    if (digits <= 9) {
        // Nine digits always fit.
        int32_t value = 0;
        for (size_t i = start; i < text.size(); ++i) {
            char c = text[i];
            if (!IsDigit(c)) return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return negative ? -value : value;
    }
    // Accumulate in 64 bits: at most 10 significant digits fit the range, so stop early.
    int64_t value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        char c = text[i];
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<float> DecimalText::ParseFloat(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t number = i;
    // The decimal exponent of the first non-zero digit, to tell an underflow from an overflow,
    // and the digits as an integer while they fit, for the exact short path.
    int64_t leadExponent = 0;
    bool seenNonZero = false;
    uint64_t mantissa = 0;
    int digits = 0;
    size_t intDigits = 0;
    while (i < n && IsDigit(text[i])) {
        if (text[i] != '0') seenNonZero = true;
        if (seenNonZero) {
            ++leadExponent;
            ++digits;
        }
        if (digits <= 19) mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
        ++intDigits;
        ++i;
    }
    size_t fracDigits = 0;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            if (!seenNonZero) {
                if (text[i] != '0') {
                    seenNonZero = true;
                } else {
                    --leadExponent;
                }
            }
            if (seenNonZero) ++digits;
            if (digits <= 19) mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
            ++fracDigits;
            ++i;
        }
    }
    if (intDigits + fracDigits == 0) return std::nullopt;
    int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == n || !IsDigit(text[i])) return std::nullopt;
        while (i < n && IsDigit(text[i])) {
            if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != n) return std::nullopt;
    // Exact short path: a mantissa and a power of ten that are both floats give the correctly
    // rounded result in one float operation.
    int64_t scale = exponent - static_cast<int64_t>(fracDigits);
    if (digits <= 19 && mantissa <= (uint64_t{1} << 24) && scale >= -10 && scale <= 10) {
        static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                            1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
        auto m = static_cast<float>(mantissa);
        float value = scale >= 0 ? m * kPowers[scale] : m / kPowers[-scale];
        return negative ? -value : value;
    }
    float value = 0.0f;
    auto [end, error] =
        std::from_chars(text.data() + number, text.data() + n, value, std::chars_format::general);
    if (end != text.data() + n) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        if (!seenNonZero || leadExponent + exponent <= 0) {
            value = 0.0f;
        } else {
            return std::nullopt;
        }
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace town::platform
