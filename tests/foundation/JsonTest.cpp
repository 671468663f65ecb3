/*
 * Exercises Json::Parse, TryParse and Write, mostly from tables of text and expected value. The
 * parsing tests cover number kinds, malformed text, scalars at the root, duplicate keys and the
 * lifetime of parsed containers. The writing tests cover escapes, invalid UTF-8, number forms and
 * values with no JSON form. The last two tests join both sides: doubles must survive bit for bit,
 * and text that is written, parsed and written again must not change.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string_view>
#include <thread>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"

namespace town {
namespace {

// Nested(3) is "[[[]]]", the text that writing NestedLists(3) must give.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Builds from the inside out. The first list counts as level one, so the loop starts at 1 and
// NestedLists(3) wraps it twice.
Value NestedLists(int depth) {
    Value value = List::Create();
    for (int i = 1; i < depth; ++i) {
        auto outer = List::Create();
        outer->Add(value);
        value = outer;
    }
    return value;
}

// A token with a point or exponent is a Double even when its value is whole, so "5.0" and "1e3"
// are not integers. Other tokens are int64 where they fit and uint64 above that, which makes
// 9223372036854775808 the first unsigned value. "-0" is the integer 0, while "-0.0" keeps its sign
// as a Double.
TEST(JsonTest, NumbersTakeTheirKindFromTheToken) {
    struct Case {
        const char* text;
        Value expected;
    };
    const Case cases[] = {
        {"-0", Value(int64_t{0})},
        {"5", Value(int64_t{5})},
        {"5.0", Value(5.0)},
        {"1e3", Value(1000.0)},
        {"-0.0", Value(-0.0)},
        {"2E-1", Value(0.2)},
        {"-9223372036854775808", Value(std::numeric_limits<int64_t>::min())},
        {"9223372036854775807", Value(std::numeric_limits<int64_t>::max())},
        {"9223372036854775808", Value(uint64_t{9223372036854775808ULL})},
        {"18446744073709551615", Value(std::numeric_limits<uint64_t>::max())},
    };
    for (const auto& c : cases) {
        // At the root and inside an array: simdjson reads the two through different paths.
        const Value root = Json::Parse(c.text);
        // The kind is compared on its own, so the check does not depend on how Value compares
        // numbers of different kinds.
        EXPECT_EQ(root.Kind(), c.expected.Kind()) << c.text;
        EXPECT_EQ(root, c.expected) << c.text;
        const Value inner = Json::Parse(std::string("[") + c.text + "]").AsList()->Get(0);
        EXPECT_EQ(inner.Kind(), c.expected.Kind()) << c.text;
        EXPECT_EQ(inner, c.expected) << c.text;
    }
    // -0.0 and 0.0 compare equal, so the sign has to be read directly.
    EXPECT_TRUE(std::signbit(Json::Parse("-0.0").AsDouble()));
}

// Covers integers one past either 64-bit limit, broken structure, literals cut short or run on,
// bytes that are not UTF-8, a lone surrogate escape, and a byte order mark with nothing after it.
// The long bracket runs must be refused as too deep rather than exhaust the stack.
TEST(JsonTest, BadInputIsAFormatException) {
    const std::string cases[] = {
        "18446744073709551616",
        "[18446744073709551616]",
        "-9223372036854775809",
        "",
        "   ",
        "{",
        "[1,]",
        "[,1]",
        "{\"a\":}",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "{,}",
        "[1 2]",
        "[1]]",
        "[1] 2",
        "1 2",
        "tru",
        "nul",
        "nullx",
        "[nul]",
        "01",
        "1.",
        "-",
        "\"abc",
        "'a'",
        "\"\xff\"",
        "[\"\xc3\"]",
        "{\"\xed\xa0\x80\":1}",
        "\"\\ud800\"",
        "\"\\x\"",
        "\xEF\xBB\xBF",
        Nested(Json::MaxDepth + 1),
        std::string(100000, '['),
        std::string(100000, '{'),
    };
    for (const auto& text : cases) {
        // Some inputs are 100,000 characters long, so messages show just the first 40.
        const std::string shown = text.substr(0, 40);
        try {
            Json::Parse(text);
            ADD_FAILURE() << "parsed: " << shown;
        } catch (const FormatException& e) {
            EXPECT_FALSE(e.Message().empty()) << shown;
        }
        // Starts as a number, so the null check below proves that a failed TryParse clears its
        // output.
        Value out = 7;
        EXPECT_FALSE(Json::TryParse(text, out)) << shown;
        EXPECT_TRUE(out.IsNull()) << shown;
    }
}

TEST(JsonTest, ADocumentThatIsOneScalarFollowsTheRulesOfScalarsInADocument) {
    struct Case {
        const char* text;
        std::optional<Value> expected;  // none: refused
    };
    // White space around a root scalar is fine; any other trailing character refuses the text,
    // even a control character. The rows with commas and brackets would look valid if the text
    // were simply wrapped in an array: "1],[2" would become "[1],[2]".
    const Case cases[] = {
        {"null\n", Value()},
        {"true   ", Value(true)},
        {"\tfalse\r\n", Value(false)},
        {"5 ", Value(int64_t{5})},
        {" -2.5\n", Value(-2.5)},
        {"\"x\" ", Value("x")},
        {"-18446744073709551616", std::nullopt},
        {"184467440737095516150", std::nullopt},
        {"falsee", std::nullopt},
        {"truex", std::nullopt},
        {"null\x03", std::nullopt},
        {"\"x\"y", std::nullopt},
        // Read as the element of an array, a root scalar must still be the whole document.
        {"1,2", std::nullopt},
        {"\"a\",\"b\"", std::nullopt},
        {"1]", std::nullopt},
        {"]", std::nullopt},
        {"1],[2", std::nullopt},
        {",", std::nullopt},
    };
    for (const auto& c : cases) {
        Value out;
        EXPECT_EQ(Json::TryParse(c.text, out), c.expected.has_value()) << c.text;
        if (!c.expected) continue;
        EXPECT_EQ(out.Kind(), c.expected->Kind()) << c.text;
        EXPECT_EQ(out, *c.expected) << c.text;
    }
}

// Too small a number rounds to zero and keeps its sign, so "-1e-400" gives -0.0. Too large a
// number is refused instead of becoming infinity, which Write could not put back as a number.
TEST(JsonTest, NumbersBelowTheDoubleRangeReadAsZeroAndAboveItAreRefused) {
    struct Case {
        const char* number;
        std::optional<double> expected;  // none: refused
    };
    const Case cases[] = {
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1e-44444444444444444444", 0.0},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"1e44444444444444444444", std::nullopt},
    };
    for (const auto& c : cases) {
        // Runs each number twice, as the whole document and as the one element of an array.
        for (const std::string& text : {std::string(c.number), "[" + std::string(c.number) + "]"}) {
            Value out;
            ASSERT_EQ(Json::TryParse(text, out), c.expected.has_value()) << text;
            if (!c.expected) continue;
            const Value number = out.IsList() ? out.AsList()->Get(0) : out;
            ASSERT_EQ(number.Kind(), ValueKind::Double) << text;
            // Compares bits, because == would accept 0.0 where -0.0 is expected.
            EXPECT_EQ(std::bit_cast<uint64_t>(number.AsDouble()),
                      std::bit_cast<uint64_t>(*c.expected))
                << text;
        }
    }
}

TEST(JsonTest, ObjectsKeepTextOrderAndTheLastDuplicate) {
    EXPECT_EQ(Json::Parse(R"({"b":1,"a":2})").AsDictionary()->Keys(),
              (std::vector<std::string>{"b", "a"}));

    // The repeated "a" takes the later value 2 but stays in its first place, ahead of "b".
    const DictPtr dup = Json::Parse(R"({"a":1,"b":0,"a":2})").AsDictionary();
    EXPECT_EQ(dup->Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dup->Get("a"), Value(int64_t{2}));
    EXPECT_EQ(Json::Parse(R"({"a":1,"a":2})").AsDictionary()->Count(), 1u);
}

// Keys are placed without a lookup; each object size and repeat position still keeps the first
// place and the last value, and keys that only look alike stay apart.
TEST(JsonTest, RepeatedKeysAreFoundInObjectsOfEverySize) {
    // Builds an object with keys k0 to k(n-1) followed by the repeat: keys(2, "\"k0\":9") gives
    // {"k0":0,"k1":1,"k0":9}. With an empty repeat, the comma left by the loop is removed.
    auto keys = [](int n, const char* repeat) {
        std::string text = "{";
        for (int i = 0; i < n; ++i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += repeat;
        if (text.back() == ',') text.pop_back();
        return text + "}";
    };
    struct Case {
        std::string text;
        std::string written;
    };
    // In the row with 15 keys, substr(7) cuts the opening {"k0":0 so that the new first entry can
    // replace it. In the row with 16, the repeated key is already last, so the result equals 15
    // keys followed by the new k15.
    const Case cases[] = {
        {R"({"axb":1,"ayb":2,"ab":3,"a":4,"":5})", R"({"axb":1,"ayb":2,"ab":3,"a":4,"":5})"},
        {R"({"a":[1],"b":0,"a":{"c":[2]}})", R"({"a":{"c":[2]},"b":0})"},
        {R"({"":1,"x":2,"":[]})", R"({"":[],"x":2})"},
        {keys(15, R"("k0":"last")"), "{\"k0\":\"last\"" + keys(15, "").substr(7)},
        {keys(16, R"("k15":{})"), keys(15, R"("k15":{})")},
        {keys(40, R"("k3":true,"k39":null)"),
         [&] {
             // The search text holds the closing quote of the key, so it finds k3 and not k30. The
             // lengths 6 and 8 cover the whole old entries, "k3":3 and "k39":39.
             std::string text = keys(40, "");
             text.replace(text.find("\"k3\":3"), 6, "\"k3\":true");
             text.replace(text.find("\"k39\":39"), 8, "\"k39\":null");
             return text;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing the written text checks key order and values in one step.
        EXPECT_EQ(Json::Write(Json::Parse(c.text)), c.written);
    }
}

// A container kept from a parse outlives the text, the rest of the tree and the thread that
// parsed it, and changes like any other.
TEST(JsonTest, ParsedContainersOutliveTheirDocument) {
    std::string text = "[";
    for (int i = 0; i < 5000; ++i)
        text += R"({"id":)" + std::to_string(i) + R"(,"tags":["a","b"]},)";
    // Turns the comma after the last object into the closing bracket.
    text.back() = ']';
    DictPtr kept;
    ListPtr tags;
    // The tree is local to this thread and goes away with it, leaving the two kept pointers as the
    // owners of their containers. The join before any use means both are set and no access
    // overlaps.
    std::thread([&] {
        const Value tree = Json::Parse(text);
        kept = tree.AsList()->Get(2500).AsDictionary();
        tags = tree.AsList()->Get(10).AsDictionary()->Get("tags").AsList();
    }).join();
    text.clear();
    // Forty additions outgrow the sizes these containers were parsed with, so they have to get new
    // storage long after the parse.
    for (int i = 0; i < 40; ++i) kept->Set("n" + std::to_string(i), i);
    for (int i = 0; i < 40; ++i) tags->Add(i);
    EXPECT_EQ(kept->Get("id"), Value(int64_t{2500}));
    EXPECT_EQ(kept->Get("n39"), Value(39));
    EXPECT_EQ(tags->Get(1), Value("b"));
    // Two parsed tags plus the 40 added.
    EXPECT_EQ(tags->Count(), 42u);
    // One container is freed on yet another thread and the other on this one; neither is the
    // thread that parsed them.
    std::thread([&] { kept.reset(); }).join();
    tags.reset();
}

TEST(JsonTest, ParsesEveryKindAndSkipsAByteOrderMark) {
    Value out;
    // The byte order mark is followed by a space, so skipping both must still lead to the object.
    ASSERT_TRUE(Json::TryParse(
        "\xEF\xBB\xBF {\"n\":null,\"t\":true,\"f\":false,\"s\":\"\\u00e9\\n\\\"\",\"l\":[1,[]],"
        "\"d\":{}} ",
        out));
    const DictPtr d = out.AsDictionary();
    EXPECT_TRUE(d->Get("n").IsNull());
    EXPECT_EQ(d->Get("t"), Value(true));
    EXPECT_EQ(d->Get("f"), Value(false));
    EXPECT_EQ(d->Get("s"), Value("\xC3\xA9\n\""));
    const ListPtr l = d->Get("l").AsList();
    // Parsed arrays have the kind Any, whatever their elements are.
    EXPECT_EQ(l->ElementKind(), ListKind::Any);
    EXPECT_EQ(l->Count(), 2u);
    EXPECT_EQ(l->Get(1).AsList()->Count(), 0u);
    EXPECT_EQ(d->Get("d").AsDictionary()->Count(), 0u);
    EXPECT_EQ(Json::Parse("\xEF\xBB\xBF\"x\""), Value("x"));
}

// A held text with room after its end is read in place: what lies in that room (here JSON
// that would change the result) must never be read as part of the document.
TEST(JsonTest, AHeldTextWithRoomReadsAsItsViewDoes) {
    // Holds valid and broken documents, long and short, with objects, arrays, scalars and an empty
    // text, because the held copy must agree with the view on refusals as well as on results.
    const std::string_view texts[] = {
        R"({"name":"a text well over fifteen bytes","n":[1,2.5,-3],"k":{"x":true}})",
        "[1,2,3]",
        "\xEF\xBB\xBF{\"bom\":1}",
        "42",
        "\"just a text\"",
        R"({"cut":)",
        R"({"a":1}x)",
        "",
    };
    const std::string noise = R"(,"extra":1}]]}} 7 "x")";
    for (const std::string_view text : texts) {
        std::string held;
        // Reserves far more than the noise needs, so appending it cannot move the text to another
        // buffer.
        held.reserve(text.size() + 200);
        held = text;
        held += noise;
        // Shrinking keeps the capacity, and of the noise just the first character gives way to the
        // terminating null.
        held.resize(text.size());  // the noise stays in the allocated room
        // simdjson needs 64 readable bytes after a text to parse it in place; with less room this
        // test would not reach that case.
        ASSERT_GE(held.capacity() - held.size(), 64u);

        Value fromView, fromHeld;
        // A string_view says nothing about room after its end, so this reading serves as the
        // reference.
        const bool viewRead = Json::TryParse(text, fromView);
        EXPECT_EQ(Json::TryParse(held, fromHeld), viewRead) << text;
        if (viewRead) {
            EXPECT_EQ(Json::Write(fromHeld), Json::Write(fromView)) << text;
        } else {
            EXPECT_THROW(Json::Parse(held), FormatException) << text;
        }
    }
}

// The limit is inclusive for reading and writing alike; the tests for refused input use MaxDepth +
// 1.
TEST(JsonTest, NestingUpToTheLimitReadsAndWrites) {
    const std::string text = Nested(Json::MaxDepth);
    EXPECT_EQ(Json::Write(Json::Parse(text)), text);
    EXPECT_EQ(Json::Write(NestedLists(Json::MaxDepth)), text);
}

TEST(JsonTest, WritesCompactText) {
    // A typed list must be written like any other, with no trace of its element kind in the text.
    auto typed = List::Create(ListKind::Int32);
    typed->Add(1);
    typed->Add(-2);
    auto dict = Dictionary::Create();
    dict->Set("k\"", typed);
    dict->Set("e", Dictionary::Create());
    struct Case {
        Value value;
        const char* expected;
    };
    // Whole doubles keep ".0", so they read back as Double. A float is written in its own shortest
    // form, 0.1 and not the longer digits of its double value. NaN and the infinities become null,
    // since JSON has no form for them. Control characters are escaped, while 0x7F and the slash
    // stay as they are.
    const Case cases[] = {
        {Value(3.0), "3.0"},
        {Value(0.1f), "0.1"},
        {Value(1e300), "1e+300"},
        {Value(std::string("\"\\\x01\n")), R"("\"\\\u0001\n")"},
        {Value(std::string("\b\f\r\t\x1f\x7f/")), "\"\\b\\f\\r\\t\\u001f\x7f/\""},
        {Value(3.0f), "3.0"},
        {Value(-0.0), "-0.0"},
        {Value(0.1), "0.1"},
        {Value(1e-7), "1e-07"},
        {Value(1e16), "1e+16"},
        {Value(123456.0), "123456.0"},
        {Value(std::nan("")), "null"},
        {Value(std::numeric_limits<double>::infinity()), "null"},
        {Value(-std::numeric_limits<float>::infinity()), "null"},
        {Value(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Value(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {Value(uint32_t{4000000000u}), "4000000000"},
        {Value(-7), "-7"},
        {Value(true), "true"},
        {Value(), "null"},
        {Value(dict), R"({"k\"":[1,-2],"e":{}})"},
        {Value(List::Create(ListKind::String)), "[]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::Write(c.value), c.expected) << c.expected;
}

TEST(JsonTest, WrittenTextIsValidUtf8) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // A sequence cut short becomes one U+FFFD, so E2 82 gives one here where Utf16::FromUtf8 gives
    // two. Overlong, surrogate and out-of-range forms give one per byte. The text "a\xFF" is split
    // before "b" because the hex escape would otherwise take the b as a further digit.
    const Case cases[] = {
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
        {"\xE2\x82", fffd},                               // truncated at the end
        {"\xE2\x82x", fffd + "x"},                        // truncated before ASCII
        {"\xC0\xAF", fffd + fffd},                        // overlong
        {"\xED\xA0\x80", fffd + fffd + fffd},             // surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
        {"\x80\x80", fffd + fffd},                        // stray continuation bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Json::Write(Value(c.text)), "\"" + c.expected + "\"") << c.expected;
        // What reads back is the repaired text, not the original bytes.
        EXPECT_EQ(Json::Parse(Json::Write(Value(c.text))), Value(c.expected));
    }
}

// Short decimals take a quicker path than other doubles; both must give the shortest form, fixed
// unless the exponent form is shorter.
TEST(JsonTest, ShortDecimalsAreWrittenInTheShortestForm) {
    struct Case {
        double value;
        const char* expected;
    };
    // A tie goes to the fixed form: 0.001 and 1e-03 both take five characters, while 0.0001 takes
    // six against five for 1e-04. The added ".0" does not count, so 99999 stays fixed at five
    // characters and 100000 loses to 1e+05.
    const Case cases[] = {
        {0.001, "0.001"},
        {0.0001, "1e-04"},
        {0.0004, "4e-04"},
        {0.05, "0.05"},
        {-0.5, "-0.5"},
        {3.57, "3.57"},
        {0.1 + 0.2, "0.30000000000000004"},
        {99999.0, "99999.0"},
        {100000.0, "1e+05"},
        {-100000.0, "-1e+05"},
        {100000.5, "100000.5"},
        {123456.0, "123456.0"},
        {999999999.875, "999999999.875"},
        {1e9 + 0.5, "1000000000.5"},
        {-12.125, "-12.125"},
        {1.0005, "1.0005"},
    };
    for (const Case& c : cases) EXPECT_EQ(Json::Write(Value(c.value)), c.expected) << c.expected;

    // Decimals of up to four places, of every magnitude around the limits, and their
    // neighbouring doubles, against the general form.
    std::mt19937_64 random(7);
    const uint64_t spans[] = {2000, 2000000, 2000000000, 2000000000000};
    for (int i = 0; i < 20000; ++i) {
        const int places = static_cast<int>(random() % 5);
        const uint64_t span = spans[i % 4];
        // Centres the range on zero: a span of 2000 gives -1000 to 999.
        const auto digits = static_cast<int64_t>(random() % span) - static_cast<int64_t>(span / 2);
        double value = static_cast<double>(digits) / std::pow(10.0, places);
        // Every third value moves to the next double up, which usually needs many more digits than
        // the short decimal beside it. Since 3 and 4 share no factor, each span gets some of
        // these.
        if (i % 3 == 1) value = std::nextafter(value, 1e300);
        char general[64];
        // to_chars without a format gives the shortest text that reads back exactly, so it serves
        // as the reference. Stopping at 60 leaves room for ".0" and the terminating null.
        char* end = std::to_chars(general, general + 60, value).ptr;
        // A result with neither point nor exponent, such as 42, would read back as an integer;
        // Write adds ".0" there, so the reference has to as well.
        if (std::string_view(general, static_cast<size_t>(end - general)).find_first_of(".e") ==
            std::string_view::npos) {
            *end++ = '.';
            *end++ = '0';
        }
        *end = '\0';
        ASSERT_EQ(Json::Write(Value(value)), general) << digits << " / 10^" << places;
    }
}

TEST(JsonTest, UnwritableValuesFailTheWrite) {
    auto cyclic = List::Create();
    cyclic->Add(cyclic);
    auto holder = Dictionary::Create();
    // The object sits one level down, where it must fail the whole write rather than be left out.
    holder->Set("state", Value::FromObject(std::make_shared<int>(1)));
    const Value cases[] = {
        NestedLists(Json::MaxDepth + 1),
        Value(cyclic),
        Value(holder),
        Value::FromObject(std::make_shared<int>(2)),
    };
    // Refused writes throw InvalidOperationException, where refused text throws FormatException:
    // here the fault lies in the value, not in the input.
    for (const auto& value : cases) EXPECT_THROW(Json::Write(value), InvalidOperationException);
    cyclic->Clear();  // break the cycle so the list is freed
}

TEST(JsonTest, RandomDoublesRoundTripBitForBit) {
    std::mt19937_64 random(20240611);
    int tested = 0;
    while (tested < 10000) {
        // Takes 64 random bits as a double, so tiny, huge and denormal values turn up as well as
        // ordinary ones.
        const double d = std::bit_cast<double>(random());
        // NaN and the infinities are written as null and cannot come back, so they are skipped and
        // not counted towards the 10,000.
        if (!std::isfinite(d)) continue;
        ++tested;
        const std::string text = Json::Write(Value(d));
        const Value back = Json::Parse(text);
        // Fails if a double were ever written without a point or exponent, since it would then
        // read back as an integer.
        ASSERT_EQ(back.Kind(), ValueKind::Double) << text;
        ASSERT_EQ(std::bit_cast<uint64_t>(back.AsDouble()), std::bit_cast<uint64_t>(d)) << text;
    }
}

TEST(JsonTest, WriteParseWriteIsByteIdentical) {
    // The tree mixes typed and untyped lists, each numeric kind, an empty list and dictionary, and
    // an empty key.
    auto numbers = List::Create(ListKind::Double);
    numbers->Add(0.5);
    numbers->Add(2.0);
    auto inner = Dictionary::Create();
    inner->Set("null", Value());
    inner->Set("bool", true);
    inner->Set("int32", -5);
    inner->Set("uint32", uint32_t{7});
    inner->Set("int64", int64_t{-9000000000});
    inner->Set("uint64", uint64_t{18000000000000000000ULL});
    inner->Set("float", 0.1f);
    inner->Set("double", 1e300);
    inner->Set("whole", 3.0);
    auto mixed = List::Create();
    mixed->Add(inner);
    mixed->Add(numbers);
    mixed->Add("tab\tquote\"\xC3\xA9\x01");
    mixed->Add(List::Create());
    auto root = Dictionary::Create();
    root->Set("z", mixed);
    root->Set("a", Dictionary::Create());
    root->Set("", "empty key");

    const std::string first = Json::Write(Value(root));
    // Compares texts and not trees, because kinds may change on the way: the int32 -5 reads back
    // as int64, and the float 0.1 as the double 0.1, yet both are written the same again.
    EXPECT_EQ(Json::Write(Json::Parse(first)), first);
}

}  // namespace
}  // namespace town
