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
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const number = p;
    // Digits are gathered into an integer while they fit; leading zeros count as digits here,
    // which only sends a long number to the full conversion.
    uint64_t mantissa = 0;
    int digits = 0;
    int fracDigits = 0;
    for (unsigned d; p < end && (d = static_cast<unsigned>(*p - '0')) <= 9; ++p, ++digits) {
        mantissa = mantissa * 10 + d;
    }
    if (p < end && *p == '.') {
        ++p;
        for (unsigned d; p < end && (d = static_cast<unsigned>(*p - '0')) <= 9; ++p, ++fracDigits) {
            mantissa = mantissa * 10 + d;
        }
        digits += fracDigits;
    }
    if (digits == 0) return std::nullopt;
    int64_t exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        if (p == end || !IsDigit(*p)) return std::nullopt;
        for (; p < end && IsDigit(*p); ++p) {
            if (exponent < 100000000) exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (p != end) return std::nullopt;
    // Exact short path: a mantissa and a power of ten that are both floats give the correctly
    // rounded result in one float operation.
    int64_t scale = exponent - fracDigits;
    if (digits <= 19 && mantissa <= (uint64_t{1} << 24) && scale >= -10 && scale <= 10) {
        static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                            1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
        auto m = static_cast<float>(mantissa);
        float value = scale >= 0 ? m * kPowers[scale] : m / kPowers[-scale];
        return negative ? -value : value;
    }
    float value = 0.0f;
    auto [stop, error] = std::from_chars(number, end, value, std::chars_format::general);
    if (stop != end) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too small for a float is zero; too large fails. The decimal exponent of the first
        // non-zero digit tells which.
        int64_t lead = 0;
        bool nonZero = false;
        bool point = false;
        for (const char* q = number; q < end && *q != 'e' && *q != 'E'; ++q) {
            if (*q == '.') {
                point = true;
            } else if (*q != '0' || nonZero) {
                nonZero = true;
                if (!point) ++lead;
            } else if (point) {
                --lead;
            }
        }
        if (!nonZero || lead + exponent <= 0) {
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
