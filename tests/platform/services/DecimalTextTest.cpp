// Culture-invariant integer and float text of sheet cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "platform/services/DecimalText.h"

namespace town::platform {
namespace {

TEST(DecimalTextTest, Int32IsSignAndDigitsWithinRange) {
    struct Case {
        std::string text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {" 1", std::nullopt},
        {"1 000", std::nullopt},
        {"1,000", std::nullopt},
        {"abc", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalText::ParseInt32(c.text), c.value) << c.text;
}

TEST(DecimalTextTest, FloatIsDecimalWithOptionalPointAndExponent) {
    struct Case {
        std::string text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"1.5", 1.5f},
        {"-0.25", -0.25f},
        {"+2", 2.0f},
        {"5.", 5.0f},
        {".5", 0.5f},
        {"1e3", 1000.0f},
        {"1.5E-2", 0.015f},
        {"2e+2", 200.0f},
        {"0.1", 0.1f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1e-50", 0.0f},  // too small for a float: zero
        {"0e999999999999", 0.0f},
        {"3.5e38", std::nullopt},  // too large: not finite as a float
        {"1e99999999999", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5.2", std::nullopt},
        {" 1.5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"Infinity", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1f", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalText::ParseFloat(c.text), c.value) << c.text;
    EXPECT_TRUE(std::signbit(*DecimalText::ParseFloat("-1e-50")));
}

TEST(DecimalTextTest, ShortFloatsRoundAsTheGeneralConversionDoes) {
    // Short decimals take an exact shortcut; it must agree with the full conversion.
    std::mt19937 random(11);
    std::uniform_int_distribution<int64_t> mantissas(0, 99999999);
    std::uniform_int_distribution<int> points(0, 9);
    std::uniform_int_distribution<int> exponents(-12, 12);
    for (int i = 0; i < 20000; ++i) {
        std::string digits = std::to_string(mantissas(random));
        int point = std::min<int>(points(random), static_cast<int>(digits.size()));
        std::string text =
            digits.substr(0, digits.size() - point) + "." + digits.substr(digits.size() - point);
        if (i % 3 == 0) text += "e" + std::to_string(exponents(random));
        float expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        EXPECT_EQ(DecimalText::ParseFloat(text), expected) << text;
        EXPECT_EQ(DecimalText::ParseFloat("-" + text), -expected) << text;
    }
}

}  // namespace
}  // namespace town::platform
