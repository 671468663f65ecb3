/*
 * Checks how a CirrantValue takes its kind from the constructor argument, what the static
 * converters make of each kind, and how floating-point numbers are written as text. The three
 * tests share no state; each fills a local table and runs its rows through one loop, with a trace
 * that tells which row failed. The first two hold their values as shared pointers, so
 * CirrantNullValue can sit in the same tables and a row can also stand for no value at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantNullValue.h"
#include "backend/data/CirrantValue.h"

namespace town::test {
namespace {

using Kind = CirrantObjectBase::IsType;

TEST(CirrantValueTest, ConstructorsFixTheKind) {
    struct Case {
        const char* name;
        std::shared_ptr<CirrantValue> value;
        Kind kind;
        // IntVal gives the stored integer whatever the kind: a true Boolean reads 1 here, while
        // ToInt gives 0 for the same value in the next test. Kinds without an integer read 0.
        int64_t intVal;
    };
    const Case cases[] = {
        {"int", std::make_shared<CirrantValue>(int32_t{-7}), Kind::Int, -7},
        {"long", std::make_shared<CirrantValue>(int64_t{1} << 40), Kind::Int, int64_t{1} << 40},
        {"float", std::make_shared<CirrantValue>(1.5f), Kind::Float, 0},
        {"double", std::make_shared<CirrantValue>(2.5), Kind::Float, 0},
        {"text", std::make_shared<CirrantValue>("t"), Kind::String, 0},
        {"null text", std::make_shared<CirrantValue>(std::optional<std::string>()), Kind::String,
         0},
        {"true", std::make_shared<CirrantValue>(true), Kind::Boolean, 1},
        {"false", std::make_shared<CirrantValue>(false), Kind::Boolean, 0},
        {"null", std::make_shared<CirrantNullValue>(), Kind::Null, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value->Type(), c.kind);
        EXPECT_EQ(c.value->IntVal(), c.intVal);
    }
    // A float is widened, not rounded to its decimal text.
    EXPECT_EQ(CirrantValue(0.1f).FloatVal(), static_cast<double>(0.1f));
    // Guards the check above: 0.1f widened is about 0.1000000015, so a conversion by way of the
    // text "0.1" would be caught here.
    EXPECT_NE(CirrantValue(0.1f).FloatVal(), 0.1);
    // The cast gives the null pointer a text type, which picks the text constructor; the result is
    // a text value holding no text.
    EXPECT_FALSE(CirrantValue(static_cast<const char*>(nullptr)).StringVal());
}

// Every reader on every kind, and on no value: nothing fails, a wrong kind gives the default.
TEST(CirrantValueTest, ReadersFollowTheKindAndNeverFail) {
    const double nan = std::nan("");
    struct Case {
        const char* name;
        std::shared_ptr<CirrantValue> value;
        int32_t asInt;
        int64_t asLong;
        double asDouble;  // NaN for NaN; also checked as float
        bool asBool;
        std::optional<std::string> asText;
    };
    // 4294967297 has 1 in its low 32 bits, so ToInt must give 1 by dropping the high bits, not by
    // clamping to the largest int32, while ToLong keeps the whole number.
    const int64_t big = (int64_t{1} << 32) + 1;
    const Case cases[] = {
        {"2^32 + 1", std::make_shared<CirrantValue>(big), 1, big, nan, false, "4294967297"},
        {"negative", std::make_shared<CirrantValue>(int64_t{-5}), -5, -5, nan, false, "-5"},
        {"float", std::make_shared<CirrantValue>(2.5), 0, 0, 2.5, false, "2.5"},
        {"text true", std::make_shared<CirrantValue>("true"), 0, 0, nan, false, "true"},
        {"null text", std::make_shared<CirrantValue>(std::optional<std::string>()), 0, 0, nan,
         false, std::nullopt},
        {"Boolean true", std::make_shared<CirrantValue>(true), 0, 0, nan, true, "true"},
        {"Boolean false", std::make_shared<CirrantValue>(false), 0, 0, nan, false, "false"},
        {"null value", std::make_shared<CirrantNullValue>(), 0, 0, nan, false, "null"},
        {"no value", nullptr, 0, 0, nan, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CirrantValue::ToInt(c.value), c.asInt);
        EXPECT_EQ(CirrantValue::ToLong(c.value), c.asLong);
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(CirrantValue::ToDouble(c.value)));
            EXPECT_TRUE(std::isnan(CirrantValue::ToFloat(c.value)));
        } else {
            EXPECT_EQ(CirrantValue::ToDouble(c.value), c.asDouble);
            EXPECT_EQ(CirrantValue::ToFloat(c.value), static_cast<float>(c.asDouble));
        }
        EXPECT_EQ(CirrantValue::ToBool(c.value), c.asBool);
        EXPECT_EQ(CirrantValue::ToText(c.value), c.asText);
        // The row without a value has no object to call. For the null text, ToText gives no text
        // while ToString gives an empty one, hence value_or.
        if (c.value) {
            EXPECT_EQ(c.value->ToString(), c.asText.value_or(""));
        }
    }
}

// Fifteen significant digits are kept and trailing zeros dropped. The exponent form starts at
// 1E+15, while 123456789012345, one power of ten lower, stays plain; on the small side 0.0001 is
// plain and 1E-05 is not.
TEST(CirrantValueTest, FloatTextIsGeneralWithFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {2.5, "2.5"},
        {3.0, "3"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {1e20, "1E+20"},
        {1e-5, "1E-05"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {0.0001, "0.0001"},
        {-2.5, "-2.5"},
        {1.0 / 3.0, "0.333333333333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CirrantValue value(c.value);
        EXPECT_EQ(value.ToString(), c.text);
        EXPECT_EQ(value.ToJsonString(), c.text);
    }
    // JSON has no infinity or NaN: they write null, while the text form names them.
    EXPECT_EQ(CirrantValue(std::nan("")).ToJsonString(), "null");
    EXPECT_EQ(CirrantValue(HUGE_VAL).ToJsonString(), "null");
    EXPECT_EQ(CirrantValue(std::nan("")).ToString(), "NaN");
    EXPECT_EQ(CirrantValue(-HUGE_VAL).ToString(), "-Infinity");
}

}  // namespace
}  // namespace town::test
