/*
 * Feeds text and raw bytes to the JSON reader and checks both its verdict and the tree it leaves
 * behind. The verdict is the returned pointer, null on failure, but entries read before a failure
 * stay in the target, so the two are checked separately. Further tests cover how numbers choose
 * between Int and Float, how broken UTF-8 is replaced, how deep nesting is cut off, and how
 * reading into a filled target keeps its existing keys. Failing rows matter as much as passing
 * ones, because the leniency is part of the expected behaviour.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantNullValue.h"
#include "backend/data/CirrantValue.h"

namespace town::test {
namespace {

using Kind = CirrantObjectBase::IsType;

// The written form without its line feeds: {"a" : 1,"b" : [true]}.
std::string OneLine(const CirrantObjectBase& node) {
    // Dropping every line feed cannot damage text values: the writer escapes a line feed inside a
    // string as a backslash and n, so raw ones are only layout.
    std::string out;
    for (char c : node.ToJsonString())
        if (c != '\n') out += c;
    return out;
}

std::span<const uint8_t> Bytes(std::string_view text) {
    // The span only views the characters, so the text must outlive it; the callers pass string
    // literals.
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The reader's edge cases: whether the read succeeds, and what the target holds afterwards.
TEST(CirrantJSONReadTest, LenientGrammarTable) {
    struct Case {
        const char* name;
        const char* text;
        bool parsed;
        const char* entries;  // the target in one line
    };
    // The nested failures are the subtle rows. In {"a":{"b":,"c":1},"d":2} the inner object fails
    // at the comma after "b":, so "a" is dropped and the outer object carries on from there. It
    // takes "c":1 as its own entry, ends at the inner brace, and leaves "d" as ignored trailing
    // text. In the list row the brace that broke the list closes the outer object, so "y" is not
    // read.
    const Case cases[] = {
        {"a key twice keeps the first", R"({"a":1,"a":2})", true, R"({"a" : 1})"},
        {"no comma between entries", R"({"a":1 "b":2})", true, R"({"a" : 1,"b" : 2})"},
        {"leading, doubled and trailing commas", R"({,"a":1,,"b":[,1,,2,],})", true,
         R"({"a" : 1,"b" : [1,2]})"},
        {"a list at the top", "[1,2]", false, "{}"},
        {"empty text", "", false, "{}"},
        {"only white space", " \t\r\n", false, "{}"},
        {"text after the outer object", R"({"a":1} {"b":2} garbage)", true, R"({"a" : 1})"},
        {"unknown escape drops both characters", R"({"a":"a\qb"})", true, R"({"a" : "ab"})"},
        {"escapes", R"({"a":"\"\\\/\b\f\n\r\t"})", true, R"({"a" : "\"\\/\b\f\n\r\t"})"},
        {"raw control characters are copied", "{\"a\":\"x\x01y\"}", true, R"({"a" : "x\u0001y"})"},
        {"words", R"({"t":true,"f":false,"n":null})", true,
         R"({"t" : true,"f" : false,"n" : null})"},
        {"a word's following letters are not checked", R"({"t":truex})", false, R"({"t" : true})"},
        {"failed nested object is left out, outer goes on", R"({"a":{"b":,"c":1},"d":2})", true,
         R"({"c" : 1})"},
        {"failed nested list is left out", R"({"x":0,"a":[1,}, "y":1})", true, R"({"x" : 0})"},
        {"point starts no token", R"({"a":.5})", false, "{}"},
        {"plus starts no token", R"({"a":+5})", false, "{}"},
        {"lone minus", R"({"p":1,"a":-})", false, R"({"p" : 1})"},
        {"minus inside", R"({"a":1-2})", false, "{}"},
        {"two points", R"({"a":1.2.3})", false, "{}"},
        {"exponent without digits", R"({"a":1e})", false, "{}"},
        {"key that does not end", R"({"a":1,"b)", false, R"({"a" : 1})"},
        {"value that does not end", R"({"a":1,"b":"xy)", false, R"({"a" : 1,"b" : ""})"},
        {"no colon", R"({"a" 1})", false, "{}"},
        {"\\u with fewer than four left", R"({"a":"\u12)", false, R"({"a" : ""})"},
        {"\\u that is not hex fails all", R"({"p":1,"a":"\u12G4","b":2})", false, R"({"p" : 1})"},
        {"backslash at the end", "{\"a\":\"x\\", false, R"({"a" : ""})"},
        {"no closing brace", R"({"a":1)", false, R"({"a" : 1})"},
        {"empty object", "{\n\n}", true, "{}"},
        {"brace taken unchecked", R"(x"a":1})", false, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh target for each row, since entries left by a failed row would otherwise count as
        // existing keys in the next.
        auto target = std::make_shared<CirrantDictionary>();
        std::shared_ptr<CirrantDictionary> result = CirrantJSON::jsonDecode(c.text, target);
        EXPECT_EQ(result != nullptr, c.parsed);
        if (result) {
            // On success the reader hands back the caller's own dictionary, not a copy.
            EXPECT_EQ(result, target);
        }
        // Checked for failed rows too: what was read before the error remains, such as {"a" : 1}
        // when the closing brace is absent.
        EXPECT_EQ(OneLine(*target), c.entries);
        // The byte form reads the same.
        auto bytesTarget = std::make_shared<CirrantDictionary>();
        EXPECT_EQ(CirrantJSON::jsonDecode(Bytes(c.text), bytesTarget) != nullptr, c.parsed);
        EXPECT_EQ(OneLine(*bytesTarget), c.entries);
    }
}

TEST(CirrantJSONReadTest, NullTextAndNullTargetAndReadJson) {
    // The empty optionals are spelled out with their types to pick the text overload first and the
    // byte overload second.
    EXPECT_EQ(CirrantJSON::jsonDecode(std::optional<std::string_view>(), nullptr), nullptr);
    EXPECT_EQ(CirrantJSON::jsonDecode(std::optional<std::span<const uint8_t>>(), nullptr), nullptr);
    // Without a target the reader creates the dictionary itself.
    std::shared_ptr<CirrantDictionary> made = CirrantJSON::jsonDecode(R"({"a":"b"})", nullptr);
    ASSERT_TRUE(made);
    EXPECT_EQ(OneLine(*made), R"({"a" : "b"})");

    // ReadJson replaces the entries; a null text changes nothing.
    CirrantDictionary dict(R"({"old":1})");
    dict.ReadJson(std::optional<std::string_view>());
    EXPECT_TRUE(dict.containsKey("old"));
    dict.ReadJson(std::string_view(R"({"new":2})"));
    EXPECT_EQ(OneLine(dict), R"({"new" : 2})");
    // The old entries go even though this read fails, and "a", read before the failure, stays.
    // ReadJson gives no result here, so the caller only sees the entries.
    dict.ReadJson(Bytes(R"({"a":1,"b":)"));
    EXPECT_EQ(OneLine(dict), R"({"a" : 1})");
    EXPECT_EQ(OneLine(CirrantDictionary(Bytes(R"({"z":[]})"))), R"({"z" : []})");
}

TEST(CirrantJSONReadTest, ValuesGetTheirKinds) {
    auto dict =
        CirrantJSON::jsonDecode(R"({"s":"t","o":{"x":1},"l":[1,"a"],"n":null,"b":false})", nullptr);
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->cirrantValue("s")->Type(), Kind::String);
    EXPECT_EQ(dict->objectWithKey("o")->Type(), Kind::Dictionary);
    // Lists come back as the untyped array, which may mix kinds: here a number and a text.
    auto list = std::dynamic_pointer_cast<CirrantArray<>>(dict->objectWithKey("l"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->cirrantValue(1)->StringVal(), "a");
    // JSON null becomes a stored object that also passes as a CirrantValue, so the next line can
    // read its text.
    EXPECT_TRUE(std::dynamic_pointer_cast<CirrantNullValue>(dict->objectWithKey("n")));
    EXPECT_EQ(dict->cirrantValue("n")->ToString(), "null");
    EXPECT_EQ(dict->cirrantValue("b")->Type(), Kind::Boolean);
}

TEST(CirrantJSONReadTest, NumbersAreIntWhenWholeAndInRange) {
    // The number column that does not apply is 0 and is compared too: a Float must report IntVal
    // 0, and an Int must report FloatVal 0.
    struct Case {
        const char* text;
        Kind kind;
        int64_t intVal;
        double floatVal;
    };
    // 9007199254740993 is 2^53 + 1, which a double would round to ...992, so it shows that the
    // exact path is used. -9223372036854775809 does not fit 64 bits and goes through a double,
    // which rounds it to -2^63; that is in range, hence Int. Its positive counterpart 2^63 is one
    // past the largest int64 and stays a Float.
    const Case cases[] = {
        {"3", Kind::Int, 3, 0},
        {"3.0", Kind::Int, 3, 0},
        {"3e0", Kind::Int, 3, 0},
        {"-0", Kind::Int, 0, 0},
        {"-0.0", Kind::Int, 0, 0},
        {"1E2", Kind::Int, 100, 0},
        {"007", Kind::Int, 7, 0},
        {"3.5", Kind::Float, 0, 3.5},
        {"1e20", Kind::Float, 0, 1e20},
        {"-2.5e-3", Kind::Float, 0, -2.5e-3},
        {"1e308", Kind::Float, 0, 1e308},
        // Digit runs that fit 64 bits are exact, not rounded through a double.
        {"9007199254740993", Kind::Int, 9007199254740993, 0},
        {"9223372036854775807", Kind::Int, INT64_MAX, 0},
        {"-9223372036854775808", Kind::Int, INT64_MIN, 0},
        // 2^63 is whole but outside int64: a Float, not an undefined conversion.
        {"9223372036854775808", Kind::Float, 0, 9223372036854775808.0},
        {"-9223372036854775809", Kind::Int, INT64_MIN, 0},
        {"1e19", Kind::Float, 0, 1e19},
        // Too close to zero for a double is zero.
        {"1e-400", Kind::Int, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The space before the brace makes the number end at white space rather than at the
        // closing brace.
        auto dict = CirrantJSON::jsonDecode("{\"v\": " + std::string(c.text) + " }", nullptr);
        ASSERT_TRUE(dict);
        std::shared_ptr<CirrantValue> value = dict->cirrantValue("v");
        EXPECT_EQ(value->Type(), c.kind);
        EXPECT_EQ(value->IntVal(), c.intVal);
        EXPECT_EQ(value->FloatVal(), c.floatVal);
    }
    // 3.0 reads as an Int, which reads as NaN for a double.
    auto three = CirrantJSON::jsonDecode(R"({"v":3.0})", nullptr);
    EXPECT_TRUE(std::isnan(CirrantValue::ToDouble(three->cirrantValue("v"))));
}

TEST(CirrantJSONReadTest, NumbersBeyondDoubleRangeFailTheRead) {
    // Too large is treated differently from too small: 1e-400 became 0 above, but these fail the
    // whole read. The third exponent does not even fit 64 bits, and the last entry is a single
    // long digit run, joined from adjacent literals, with no exponent at all.
    for (const char* text : {"1e400", "-1e400", "1e99999999999999999999",
                             "179769313486231590000000000000000000000000000000000000000000000"
                             "000000000000000000000000000000000000000000000000000000000000000"
                             "000000000000000000000000000000000000000000000000000000000000000"
                             "000000000000000000000000000000000000000000000000000000000000000"
                             "000000000000000000000000000000000000000000000000000000000000000"
                             "0000000000000000000000000000"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CirrantJSON::jsonDecode("{\"v\":" + std::string(text) + "}", nullptr), nullptr);
    }
}

TEST(CirrantJSONReadTest, TextIsUtf8) {
    struct Case {
        const char* name;
        const char* json;
        // A std::string rather than a char pointer, because one expected text contains a zero byte
        // and needs its explicit length of 3.
        std::string text;
    };
    const Case cases[] = {
        {"raw UTF-8 passes through", "{\"a\":\"caf\xC3\xA9\"}", "caf\xC3\xA9"},
        {"\\u gives UTF-8", R"({"a":"caf\u00e9 \u20AC"})", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"a surrogate pair combines", R"({"a":"\ud83d\ude00"})", "\xF0\x9F\x98\x80"},
        {"a lone high surrogate", R"({"a":"\ud800"})", "\xEF\xBF\xBD"},
        {"a lone low surrogate", R"({"a":"\ude00x"})", "\xEF\xBF\xBDx"},
        {"a high surrogate before another escape", R"({"a":"\ud800\u0041"})",
         "\xEF\xBF\xBD"
         "A"},
        {"two high surrogates", R"({"a":"\ud83d\ud83d\ude00"})", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"\\u0000 is a character", R"({"a":"x\u0000y"})", std::string("x\0y", 3)},
        // Each byte outside a well-formed sequence is one U+FFFD and takes nothing after it.
        {"a lone lead byte", "{\"a\":\"G\xFFm\"}", "G\xEF\xBF\xBDm"},
        {"a lone continuation byte", "{\"a\":\"G\x80m\"}", "G\xEF\xBF\xBDm"},
        {"a lead before the closing quote", "{\"a\":\"G\xC3\"}", "G\xEF\xBF\xBD"},
        {"a 3-byte form cut short", "{\"a\":\"G\xE2\x82\"}", "G\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an overlong 2-byte form", "{\"a\":\"\xC0\xAF\"}", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an overlong 3-byte form", "{\"a\":\"\xE0\x80\xAF\"}",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate half", "{\"a\":\"\xED\xA0\x80\"}", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF", "{\"a\":\"\xF4\x90\x80\x80\"}",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a bad byte before an escape", "{\"a\":\"\xFF\\n\"}", "\xEF\xBF\xBD\n"},
        {"the first and last of each length",
         "{\"a\":\"\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF"
         "\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\"}",
         "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F"
         "\xBF\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both entry points must repair bad bytes in the same way, so each row runs as text and as
        // bytes.
        for (bool bytes : {false, true}) {
            auto dict = bytes ? CirrantJSON::jsonDecode(Bytes(c.json), nullptr)
                              : CirrantJSON::jsonDecode(c.json, nullptr);
            ASSERT_TRUE(dict);
            EXPECT_EQ(dict->cirrantValue("a")->StringVal(), c.text);
        }
    }
    // UTF-8 keys too.
    auto dict = CirrantJSON::jsonDecode("{\"\xC3\xA9\":1,\"\xFF\":2}", nullptr);
    EXPECT_TRUE(dict->containsKey("\xC3\xA9"));
    EXPECT_TRUE(dict->containsKey("\xEF\xBF\xBD"));
}

TEST(CirrantJSONReadTest, DeepNestingFailsTheReadWithoutOverflow) {
    // Builds an object whose only value is that many nested lists; nested(2) gives {"a":[[]]}.
    auto nested = [](int lists) {
        return "{\"a\":" + std::string(static_cast<size_t>(lists), '[') +
               std::string(static_cast<size_t>(lists), ']') + "}";
    };
    // The outer object and 511 lists make 512 levels.
    EXPECT_TRUE(CirrantJSON::jsonDecode(nested(511), nullptr));
    // One list more makes 513 levels, and the whole read fails instead of dropping only the
    // deepest part.
    EXPECT_EQ(CirrantJSON::jsonDecode(nested(512), nullptr), nullptr);
    // These inputs are never closed, so they would fail anyway. What counts is that the reader
    // returns at all instead of using up the call stack, for lists and for objects alike.
    const std::string open(100000, '[');
    EXPECT_EQ(CirrantJSON::jsonDecode(open, nullptr), nullptr);
    EXPECT_EQ(CirrantJSON::jsonDecode("{\"a\":" + open, nullptr), nullptr);
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    EXPECT_EQ(CirrantJSON::jsonDecode(objects, nullptr), nullptr);
}

TEST(CirrantJSONReadTest, LargeObjectKeepsTheFirstOfEachKey) {
    std::string text = "{";
    // Each key comes up three times: k5 is given 5, 1005 and 2005, and must keep 5. The comma left
    // after the last entry relies on the lenient grammar.
    for (int i = 0; i < 3000; ++i)
        text += "\"k" + std::to_string(i % 1000) + "\":" + std::to_string(i) + ",";
    text += "}";
    auto dict = CirrantJSON::jsonDecode(text, nullptr);
    ASSERT_TRUE(dict);
    ASSERT_EQ(dict->count(), 1000);
    // Samples every 99th key, checking that keys stay in the order they were first seen.
    for (int i = 0; i < 1000; i += 99) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dict->allKeys()[static_cast<size_t>(i)], "k" + std::to_string(i));
        EXPECT_EQ(CirrantValue::ToInt(dict->cirrantValue("k" + std::to_string(i))), i);
    }
    // Keys already in the target count as present.
    auto target = std::make_shared<CirrantDictionary>();
    // k0 to k39 are held beforehand, so the read adds only the other 960 and reaches 1000 again.
    // k39 keeps "first", while k40 is new and gets 40.
    for (int i = 0; i < 40; ++i)
        target->addValue(std::make_shared<CirrantValue>("first"), "k" + std::to_string(i));
    ASSERT_TRUE(CirrantJSON::jsonDecode(text, target));
    EXPECT_EQ(target->count(), 1000);
    EXPECT_EQ(CirrantValue::ToText(target->cirrantValue("k39")), "first");
    EXPECT_EQ(CirrantValue::ToInt(target->cirrantValue("k40")), 40);
}

TEST(CirrantJSONReadTest, ReadingIntoALargeTargetTakesLinearTime) {
    // 50,000 keys held and 50,000 read, half of them new. Read into an empty target, the text
    // takes linear time; into the full one it must take about as long, where a key-by-key
    // search of the target would take thousands of times longer.
    constexpr int kHeld = 50000;
    auto target = std::make_shared<CirrantDictionary>(kHeld);
    // The unsafe add skips the duplicate search that would make this setup slow; the keys are all
    // different, so none is stored twice. The value -1 marks entries that were there before the
    // read.
    for (int i = 0; i < kHeld; ++i)
        target->addValue_unsafe(std::make_shared<CirrantValue>(-1), "k" + std::to_string(i));
    std::string text = "{";
    // Covers k25000 to k74999: the first half is already held, the second half is new.
    for (int i = kHeld / 2; i < kHeld + kHeld / 2; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "}";
    // Only the decode is inside the measured span; building the text and the target is not.
    const auto timed = [&text](const std::shared_ptr<CirrantDictionary>& into) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(CirrantJSON::jsonDecode(text, into));
        return std::chrono::steady_clock::now() - start;
    };
    const auto alone = timed(std::make_shared<CirrantDictionary>());
    const auto merged = timed(target);
    // The limit is relative to the empty-target run, so it adapts to the machine. The extra 100 ms
    // absorbs scheduling noise when that run is very short.
    EXPECT_LT(merged, alone * 20 + std::chrono::milliseconds(100));
    EXPECT_EQ(target->count(), kHeld + kHeld / 2);
    // k49999 is the last held key and keeps its marker, while k50000 is the first new one and
    // takes the value from the text.
    EXPECT_EQ(CirrantValue::ToInt(target->cirrantValue("k49999")), -1);
    EXPECT_EQ(CirrantValue::ToInt(target->cirrantValue("k50000")), 50000);
    // New keys are appended behind the held ones, so the first lands in slot 50000.
    EXPECT_EQ(target->allKeys()[static_cast<size_t>(kHeld)], "k50000");
}

}  // namespace
}  // namespace town::test
