// Constant and uniform result generators, and the number text they read and write.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "foundation/ConstantGenerator.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/NumberText.h"
#include "foundation/UniformGenerator.h"
#include "platform/services/Random.h"

namespace town {
namespace {

ListPtr ListOf(const char* json) { return Json::Parse(json).AsList(); }

TEST(ResultGeneratorTest, UniformAnswersMeanAndLowest) {
    struct Case {
        const char* options;
        std::optional<std::string> expected, lowest;
    };
    // The mean is rounded, so 5 / 3 reads 1.666667. The lowest value does not go below zero: [-4,
    // 7] has the mean 1.5 but the lowest value 0. An empty list has no mean, yet its lowest value
    // is 0. Digits given as text count as numbers, so "3" and 6 average 4.5.
    const Case cases[] = {
        {"[5]", "5", "5"},          {"[1, 2, 3]", "2", "1"},        {"[2, 3]", "2.5", "2"},
        {"[-4, 7]", "1.5", "0"},    {"[1, 2, 2]", "1.666667", "1"}, {"[]", std::nullopt, "0"},
        {"[\"3\", 6]", "4.5", "3"},
    };
    for (const Case& c : cases) {
        UniformGenerator g(ListOf(c.options));
        EXPECT_EQ(g.GetExpectedValue(), c.expected) << c.options;
        EXPECT_EQ(g.GetLowestValue(), c.lowest) << c.options;
    }
}

TEST(ResultGeneratorTest, UniformDrawsEveryOptionEvenly) {
    // A fixed seed on the shared random source keeps the counts below the same from run to run.
    platform::Random::Shared().Seed(20240601);
    UniformGenerator single(ListOf("[5]"));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(single.GetResult(), "5");

    UniformGenerator g(ListOf("[1, 2, 3]"));
    std::map<std::string, int> counts;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) ++counts[g.GetResult().value()];
    // The loop below visits only options that were drawn, so this is what catches one that never
    // came up.
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [option, count] : counts) {
        // Each option is expected 10000 times with a tolerance of 300, more than three standard
        // deviations (about 82 each).
        EXPECT_NEAR(count, draws / 3.0, draws / 3.0 * 0.03) << option;
    }
}

TEST(ResultGeneratorTest, EmptyUniformYieldsNothing) {
    UniformGenerator g(ListOf("[]"));
    EXPECT_EQ(g.GetResult(), std::nullopt);
    // A null list handle is accepted and behaves like an empty list.
    UniformGenerator none(ListPtr{});
    EXPECT_EQ(none.GetResult(), std::nullopt);
}

TEST(ResultGeneratorTest, UniformOptionsAreTheTextFormOfEachValue) {
    UniformGenerator g(ListOf("[1, 2.5, true, \"x\", -7]"));
    // Booleans are stored in lower case here, unlike the "True" that Value::ToString gives.
    EXPECT_EQ(g.options, (std::vector<std::string>{"1", "2.5", "true", "x", "-7"}));
    // Options that are not integers have no mean.
    EXPECT_THROW(g.GetExpectedValue(), FormatException);
}

TEST(ResultGeneratorTest, ConstantAnswersItsValue) {
    ConstantGenerator g("12");
    EXPECT_EQ(g.GetResult(), "12");
    EXPECT_EQ(g.GetExpectedValue(), "12");
    EXPECT_EQ(g.GetLowestValue(), "12");
}

TEST(NumberTextTest, ParsesInvariantNumbers) {
    EXPECT_EQ(NumberText::ParseInt32(" -12 "), -12);
    EXPECT_EQ(NumberText::ParseInt32("+7"), 7);
    EXPECT_EQ(NumberText::ParseInt32("-2147483648"), INT32_MIN);
    // This is one past the largest int32, and the third case is one below the smallest. The twenty
    // digits between them do not fit in 64 bits either, so the overflow must be noticed while
    // digits are still being read.
    EXPECT_THROW(NumberText::ParseInt32("2147483648"), OverflowException);
    EXPECT_THROW(NumberText::ParseInt32("99999999999999999999"), OverflowException);
    EXPECT_THROW(NumberText::ParseInt32("-2147483649"), OverflowException);
    // A stray character is a format fault even after the digits have overflowed.
    EXPECT_THROW(NumberText::ParseInt32("99999999999999999999x"), FormatException);
    // Spaces around a number are fine, but blank text is a format fault, as are fractions,
    // exponents, hex and doubled signs.
    for (const char* bad : {"", " ", "2.5", "x", "1e3", "--1", "0x10"})
        EXPECT_THROW(NumberText::ParseInt32(bad), FormatException) << bad;

    EXPECT_EQ(NumberText::ParseDouble("0.25"), 0.25);
    EXPECT_EQ(NumberText::ParseDouble(" -1.5e2 "), -150.0);
    EXPECT_EQ(NumberText::ParseFloat("2.5"), 2.5f);
    // Unlike the integer parser, this one does not throw when out of range: 1e60 fits a double but
    // exceeds the largest float, about 3.4e38, and becomes infinity.
    EXPECT_TRUE(std::isinf(NumberText::ParseFloat("1e60")));
    EXPECT_TRUE(std::isinf(NumberText::ParseFloat("Infinity")));
    // A comma is neither a decimal mark nor a group separator, and hex floats are refused although
    // the C library's strtod would read 0x1p3 as 8.
    for (const char* bad : {"", "abc", "1,5", "0x1p3", "."})
        EXPECT_THROW(NumberText::ParseDouble(bad), FormatException) << bad;
}

TEST(NumberTextTest, JsonValueText) {
    EXPECT_EQ(NumberText::OfJsonValue(Value(int64_t{100})), "100");
    EXPECT_EQ(NumberText::OfJsonValue(Value(0.1)), "0.1");
    // Doubles are written with at most 15 significant digits, so this text does not read back as
    // exactly the same double.
    EXPECT_EQ(NumberText::OfJsonValue(Value(1.0 / 3.0)), "0.333333333333333");
    EXPECT_EQ(NumberText::OfJsonValue(Value(true)), "true");
    EXPECT_EQ(NumberText::OfJsonValue(Value(false)), "false");
    EXPECT_EQ(NumberText::OfJsonValue(Value("abc")), "abc");
    // A null value throws here, whereas Value::ToString gives an empty text for it.
    EXPECT_THROW(NumberText::OfJsonValue(Value()), InvalidCastException);
}

}  // namespace
}  // namespace town
