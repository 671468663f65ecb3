/*
 * Fixes the exact text the data tree writes and checks that the reader gets the same values back
 * from it. Layout and scalars are compared with literal strings, while floats and awkward texts
 * also make the round trip through jsonDecode. The last test puts subclasses with their own
 * overrides into a dictionary, to show that the container asks each child for its JSON rather than
 * deciding by kind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantNullValue.h"
#include "backend/data/CirrantObject.h"
#include "backend/data/CirrantValue.h"

namespace town::test {
namespace {

TEST(CirrantJSONWriteTest, LayoutGolden) {
    // One entry per line with the comma before the line feed, and no indentation. Keys have a
    // space on both sides of the colon, and an empty container keeps a blank line between its
    // brackets. The tree that was read and the one built by hand must both give this text.
    const char* golden = "{\n\"a\" : 1,\n\"b\" : [\ntrue,\n\"t\"\n],\n\"c\" : {\n\n}\n}";
    auto read = CirrantJSON::jsonDecode(R"({"a":1,"b":[true,"t"],"c":{}})", nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToJsonString(), golden);

    CirrantDictionary built;
    built.addValue(std::make_shared<CirrantValue>(1), "a");
    auto list = std::make_shared<CirrantArray<>>();
    list->addObject(std::make_shared<CirrantValue>(true));
    list->addObject(std::make_shared<CirrantValue>("t"));
    built.addValue(list, "b");
    built.addValue(std::make_shared<CirrantDictionary>(), "c");
    EXPECT_EQ(built.ToJsonString(), golden);

    // The empty containers, and reading the empty object back.
    EXPECT_EQ(CirrantDictionary().ToJsonString(), "{\n\n}");
    EXPECT_EQ(CirrantArray<>().ToJsonString(), "[\n\n]");
    auto empty = CirrantJSON::jsonDecode(CirrantDictionary().ToJsonString(), nullptr);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->count(), 0);
}

TEST(CirrantJSONWriteTest, ScalarsGolden) {
    struct Case {
        const char* name;
        std::shared_ptr<CirrantObjectBase> node;
        const char* json;
    };
    // The smallest int64 is written as a subtraction because 9223372036854775808 alone does not
    // fit the signed type. 0.1f is widened to a double first, so its rounding error shows within
    // the 15 digits. 3.0 loses its point and would read back as an Int. A missing text gives an
    // empty string; only the null value gives null.
    const Case cases[] = {
        {"negative int", std::make_shared<CirrantValue>(int64_t{-9223372036854775807 - 1}),
         "-9223372036854775808"},
        {"2.5", std::make_shared<CirrantValue>(2.5), "2.5"},
        {"3.0", std::make_shared<CirrantValue>(3.0), "3"},
        {"float 0.1", std::make_shared<CirrantValue>(0.1f), "0.100000001490116"},
        {"1e20", std::make_shared<CirrantValue>(1e20), "1E+20"},
        {"1e-5", std::make_shared<CirrantValue>(1e-5), "1E-05"},
        {"false", std::make_shared<CirrantValue>(false), "false"},
        {"null text", std::make_shared<CirrantValue>(std::optional<std::string>()), "\"\""},
        {"empty text", std::make_shared<CirrantValue>(""), "\"\""},
        {"null", std::make_shared<CirrantNullValue>(), "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.node->ToJsonString(), c.json);
    }
}

TEST(CirrantJSONWriteTest, AWrittenFloatThatIsNotWholeReadsBackAsTheSameFloat) {
    // Each rounds to a whole number at 15 significant digits.
    const double values[] = {2.9999999999999996, -2.9999999999999996, 0.9999999999999999,
                             123456789012345.67, 4503599627370495.5};
    for (double value : values) {
        // Hex notation shows the exact bits on a failure, where the default decimal output would
        // print several of these as whole numbers.
        SCOPED_TRACE(testing::Message() << std::hexfloat << value);
        CirrantDictionary dict;
        dict.addValue(std::make_shared<CirrantValue>(value), "v");
        auto read = CirrantJSON::jsonDecode(dict.ToJsonString(), nullptr);
        ASSERT_TRUE(read);
        std::shared_ptr<CirrantValue> back = read->cirrantValue("v");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Type(), CirrantObjectBase::IsType::Float);
        // Exact equality is intended: the written digits must identify this very double.
        EXPECT_EQ(CirrantValue::ToDouble(back), value);
    }
    EXPECT_EQ(CirrantValue(2.9999999999999996).ToJsonString(), "2.9999999999999996");
}

// Text goes out with quotes, backslashes and control characters escaped, wherever it stands.
TEST(CirrantJSONWriteTest, TextIsEscapedInValuesKeysAndObjects) {
    struct Case {
        std::string text;
        const char* json;
    };
    // The zero byte needs the length argument, since a plain literal would end before it. UTF-8
    // bytes and the slash go out unescaped.
    const Case cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},       {"C:\\town\\", R"("C:\\town\\")"},
        {"line\nfeed", R"("line\nfeed")"},       {"\x01", R"("\u0001")"},
        {"\b\f\r\t\x1f", R"("\b\f\r\t\u001f")"}, {std::string("\0", 1), R"("\u0000")"},
        {"caf\xC3\xA9 /", "\"caf\xC3\xA9 /\""},
    };
    struct Named {
        std::string text;
        std::string ToString() const { return text; }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(CirrantValue(c.text).ToJsonString(), c.json);
        EXPECT_EQ(CirrantObject(std::make_shared<Named>(Named{c.text})).ToJsonString(), c.json);
        CirrantDictionary keyed;
        // The same text as a key must be escaped just as it is as a value.
        keyed.addValue(std::make_shared<CirrantValue>(1), c.text);
        EXPECT_EQ(keyed.ToJsonString(), "{\n" + std::string(c.json) + " : 1\n}");

        // And every such text reads back as it was, as value and as key.
        auto holder = std::make_shared<CirrantDictionary>();
        holder->addValue(std::make_shared<CirrantValue>(c.text), c.text);
        auto back = CirrantJSON::jsonDecode(holder->ToJsonString(), nullptr);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->allKeys()[0], c.text);
        EXPECT_EQ(back->cirrantValue(c.text)->StringVal(), c.text);
    }
    // The two texts that once could not travel: a backslash and n, and a final backslash.
    for (const char* text : {"a\\nb", "ends\\"}) {
        SCOPED_TRACE(text);
        CirrantDictionary dict;
        dict.addValue(std::make_shared<CirrantValue>(text), "k");
        auto back = CirrantJSON::jsonDecode(dict.ToJsonString(), nullptr);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->cirrantValue("k")->StringVal(), text);
    }
}

// A scalar whose text is computed when written, as a subclass may do.
class ComputedValue : public CirrantValue {
  public:
    ComputedValue() : CirrantValue("stored") {}
    std::string ToString() const override { return "computed"; }
    // Overridden along with ToString so that the computed text is also what goes into JSON, quoted
    // and escaped by AppendString. The "stored" text given to the base must not show up.
    void AppendJson(std::string& out) const override { CirrantJSON::AppendString(out, ToString()); }
};

// Overrides only its text, which the inherited JSON form passes on as it is, without quotes.
class Record : public CirrantObjectBase {
  public:
    Record() : CirrantObjectBase(IsType::Object) {}
    std::string ToString() const override { return "record"; }
};

// Overrides only ToJsonString; the dictionary has to pick that up when it writes this child.
class OwnJson : public CirrantObjectBase {
  public:
    OwnJson() : CirrantObjectBase(IsType::Object) {}
    std::string ToJsonString() const override { return "[\"own\"]"; }
};

TEST(CirrantJSONWriteTest, OtherClassesWriteTheirOwnText) {
    CirrantDictionary dict;
    dict.addValue(std::make_shared<ComputedValue>(), "v");
    dict.addValue(std::make_shared<Record>(), "r");
    dict.addValue(std::make_shared<OwnJson>(), "o");
    // One entry for each way of overriding, in the order added: quoted by the class itself, bare
    // text, and ready-made JSON.
    EXPECT_EQ(dict.ToJsonString(),
              "{\n\"v\" : \"computed\",\n\"r\" : record,\n\"o\" : [\"own\"]\n}");
}

}  // namespace
}  // namespace town::test
