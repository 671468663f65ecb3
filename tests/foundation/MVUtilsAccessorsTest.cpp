/*
 * Pins down what the MVUtils accessors return or throw for a single value stored under a key. The
 * tests build a small dictionary, read "k" from it and compare either the value or the kind of
 * failure, which OutcomeOf turns into an Outcome. The TEST_P cases run once with data assertions
 * on and once with them off: an expectation wrapped in OrAssertion depends on that setting, a bare
 * Outcome holds under both. The plain TEST cases choose the setting themselves, because they check
 * messages or logs that belong to one side of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/DataValidityTest.h"
#include "foundation/MVUtils.h"

namespace town::test {
namespace {

using Reader = std::function<Value(const DictPtr&)>;

// Pairs a reader with its name so that a failing table row can say which accessor it used.
struct NamedReader {
    const char* name;
    Reader read;
};

// Each reader wraps its result in a Value, so accessors with different return types fit one table
// and can be compared through ToString.
const NamedReader kInt{"LoadInt", [](const DictPtr& d) { return Value(MVUtils::LoadInt(d, "k")); }};
const NamedReader kUint{"LoadUint",
                        [](const DictPtr& d) { return Value(MVUtils::LoadUint(d, "k")); }};
const NamedReader kLong{"LoadLong",
                        [](const DictPtr& d) { return Value(MVUtils::LoadLong(d, "k")); }};
const NamedReader kFloat{"LoadFloat",
                         [](const DictPtr& d) { return Value(MVUtils::LoadFloat(d, "k")); }};
const NamedReader kDouble{"LoadDouble",
                          [](const DictPtr& d) { return Value(MVUtils::LoadDouble(d, "k")); }};

// Stores the value directly instead of parsing JSON, which lets a test pick the exact stored kind,
// such as 2.5f beside 2.5 or a uint32_t beside an int64_t.
DictPtr With(Value stored) {
    auto d = Dictionary::Create();
    d->Set("k", std::move(stored));
    return d;
}

using AccessorTest = DataValidityTest;

// Rule N: the same results whatever the setting, since the key is present.
TEST_P(AccessorTest, NumericReadersConvertEveryStoredKind) {
    // One row: the accessor, the stored value, the expected kind of result and, for a success, its
    // text. Failing rows leave the text unused.
    struct Case {
        NamedReader reader;
        Value stored;
        Outcome outcome;
        std::string text;  // the result's text form when it succeeds
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Integer readers round halves to the even neighbour before the range check: 2.5 gives 2 and
    // 3.5 gives 4. So 2147483647.5 becomes 2147483648 and overflows, while -2147483648.5 becomes
    // -2147483648 and just fits. Text is stricter than a stored double: "12.5" is a format error
    // for LoadInt. A null reads as 0 and a boolean as 1 or 0, but a dictionary or list cannot be
    // cast. LoadFloat does not report overflow: 1e300 turns into Infinity.
    const Case cases[] = {
        {kInt, 2.5, Outcome::Ok, "2"},
        {kInt, 3.5, Outcome::Ok, "4"},
        {kInt, -2.5, Outcome::Ok, "-2"},
        {kInt, 2.5f, Outcome::Ok, "2"},
        {kInt, 2.6, Outcome::Ok, "3"},
        {kInt, "12", Outcome::Ok, "12"},
        {kInt, " +12 ", Outcome::Ok, "12"},
        {kInt, "12.5", Outcome::Format, ""},
        {kInt, "", Outcome::Format, ""},
        {kInt, "99999999999", Outcome::Overflow, ""},
        {kInt, true, Outcome::Ok, "1"},
        {kInt, false, Outcome::Ok, "0"},
        {kInt, Value(), Outcome::Ok, "0"},
        {kInt, int64_t{2147483647}, Outcome::Ok, "2147483647"},
        {kInt, int64_t{2147483648}, Outcome::Overflow, ""},
        {kInt, uint32_t{4000000000u}, Outcome::Overflow, ""},
        {kInt, 2147483647.5, Outcome::Overflow, ""},
        {kInt, -2147483648.5, Outcome::Ok, "-2147483648"},
        {kInt, nan, Outcome::Overflow, ""},
        {kInt, std::numeric_limits<double>::infinity(), Outcome::Overflow, ""},
        {kInt, Value(Dictionary::Create()), Outcome::InvalidCast, ""},
        {kInt, Value(List::Create()), Outcome::InvalidCast, ""},
        {kUint, int64_t{-1}, Outcome::Overflow, ""},
        {kUint, "-1", Outcome::Overflow, ""},
        {kUint, "-0", Outcome::Ok, "0"},
        {kUint, -0.4, Outcome::Ok, "0"},
        {kUint, int64_t{4294967295}, Outcome::Ok, "4294967295"},
        {kUint, int64_t{4294967296}, Outcome::Overflow, ""},
        {kLong, uint64_t{9223372036854775807u}, Outcome::Ok, "9223372036854775807"},
        {kLong, uint64_t{9223372036854775808u}, Outcome::Overflow, ""},
        {kLong, "-9223372036854775808", Outcome::Ok, "-9223372036854775808"},
        {kLong, "9223372036854775808", Outcome::Overflow, ""},
        {kLong, 9.3e18, Outcome::Overflow, ""},
        {kFloat, "2.25", Outcome::Ok, "2.25"},
        {kFloat, "1e3", Outcome::Ok, "1000"},
        {kFloat, "1,5", Outcome::Format, ""},
        {kFloat, int64_t{3}, Outcome::Ok, "3"},
        {kFloat, 1e300, Outcome::Ok, "Infinity"},
        {kDouble, "0.1", Outcome::Ok, "0.1"},
        {kDouble, true, Outcome::Ok, "1"},
        {kDouble, uint64_t{18446744073709551615u}, Outcome::Ok, "1.84467440737096e+19"},
        {kDouble, Value(Dictionary::Create()), Outcome::InvalidCast, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reader.name) + " of " + c.stored.KindName() + " " +
                     c.stored.ToString());
        Value result;
        // The read happens inside OutcomeOf, so result is assigned only if nothing was thrown; the
        // text is compared for successful rows alone.
        EXPECT_EQ(OutcomeOf([&] { result = c.reader.read(With(c.stored)); }), c.outcome);
        if (c.outcome == Outcome::Ok) {
            EXPECT_EQ(result.ToString(), c.text);
        }
    }
}

// With assertions on, the key check fails first for all of these readers. With them off the lookup
// itself throws, except in LoadString without a default, which returns nullopt.
TEST_P(AccessorTest, RequiredReadersOfAnAbsentKey) {
    auto d = ParseDict(R"({"other":1})");
    struct Case {
        const char* name;
        std::function<void()> read;
        Outcome whenOff;
    };
    // The 5 given to LoadUlong does not stand in for an absent key, so its row still expects
    // KeyNotFound. That differs from LoadInt with a third argument, which returns its default.
    const Case cases[] = {
        {"LoadInt", [&] { MVUtils::LoadInt(d, "k"); }, Outcome::KeyNotFound},
        {"LoadUint", [&] { MVUtils::LoadUint(d, "k"); }, Outcome::KeyNotFound},
        {"LoadLong", [&] { MVUtils::LoadLong(d, "k"); }, Outcome::KeyNotFound},
        {"LoadFloat", [&] { MVUtils::LoadFloat(d, "k"); }, Outcome::KeyNotFound},
        {"LoadDouble", [&] { MVUtils::LoadDouble(d, "k"); }, Outcome::KeyNotFound},
        {"LoadUlong", [&] { MVUtils::LoadUlong(d, "k", 5); }, Outcome::KeyNotFound},
        {"LoadBool", [&] { MVUtils::LoadBool(d, "k"); }, Outcome::KeyNotFound},
        {"LoadBoolAsInt", [&] { MVUtils::LoadBoolAsInt(d, "k"); }, Outcome::KeyNotFound},
        {"LoadString", [&] { EXPECT_EQ(MVUtils::LoadString(d, "k"), std::nullopt); }, Outcome::Ok},
        {"LoadNullableString", [&] { MVUtils::LoadNullableString(d, "k"); }, Outcome::KeyNotFound},
        {"LoadDict", [&] { MVUtils::LoadDict(d, "k"); }, Outcome::KeyNotFound},
        {"LoadNullableBool", [&] { MVUtils::LoadNullableBool(d, "k"); }, Outcome::KeyNotFound},
        {"LoadNullableInt", [&] { MVUtils::LoadNullableInt(d, "k"); }, Outcome::KeyNotFound},
        {"LoadNullableUInt", [&] { MVUtils::LoadNullableUInt(d, "k"); }, Outcome::KeyNotFound},
        {"LoadNullableUlong", [&] { MVUtils::LoadNullableUlong(d, "k"); }, Outcome::KeyNotFound},
        {"LoadList", [&] { MVUtils::LoadList(d, "k", ListKind::Int32); }, Outcome::KeyNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OutcomeOf(c.read), OrAssertion(c.whenOff));
    }
    // The key check names the key and shows the dictionary.
    if (Asserting()) {
        try {
            MVUtils::LoadInt(d, "k");
        } catch (const AssertionException& e) {
            EXPECT_EQ(e.Message(),
                      "Could not find the key 'k' in the given dictionary:\n"
                      "[Dictionary Debug View]\n{\nother:1,\n}");
        }
    }
}

// Absence is a normal answer here, so the same results hold while asserting. Numbers, booleans and
// text come back as nullopt, dictionaries and lists as nullptr.
TEST_P(AccessorTest, OptionalReadersOfAnAbsentKeyGiveNothing) {
    auto d = ParseDict(R"({"other":1})");
    EXPECT_EQ(MVUtils::TryLoadInt(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadUint(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadLong(d, "k"), std::nullopt);
    // The 5 is not used for an absent key; it replaces a present value that fails to convert.
    EXPECT_EQ(MVUtils::TryLoadUlong(d, "k", 5), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadFloat(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadBool(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadString(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadNullableString(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadDict(d, "k"), nullptr);
    EXPECT_EQ(MVUtils::TryLoadNullableInt(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadNullableUInt(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadNullableUlong(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadList(d, "k", ListKind::Int32), nullptr);
    // A default turns these Load readers into optional ones: the absent key yields the default and
    // no assertion fires.
    EXPECT_EQ(MVUtils::LoadInt(d, "k", 7), 7);
    EXPECT_TRUE(MVUtils::LoadBool(d, "k", true));
    EXPECT_EQ(MVUtils::LoadString(d, "k", "x"), "x");
}

TEST_P(AccessorTest, PresentNullValues) {
    auto d = ParseDict(R"({"k":null})");
    // A present null holds 0: it is not the same as an absent key.
    EXPECT_EQ(MVUtils::TryLoadInt(d, "k"), std::optional<int32_t>(0));
    // The key exists, so the default 7 is ignored and the null converts to 0.
    EXPECT_EQ(MVUtils::LoadInt(d, "k", 7), 0);
    EXPECT_EQ(MVUtils::TryLoadUlong(d, "k", 5), std::optional<uint64_t>(0));
    // The nullable readers are the ones that keep null apart from 0. Use them where the difference
    // matters.
    EXPECT_EQ(MVUtils::LoadNullableInt(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::LoadNullableUInt(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::LoadNullableUlong(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::LoadNullableBool(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadNullableInt(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::LoadNullableString(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::TryLoadNullableString(d, "k"), std::nullopt);
    EXPECT_EQ(MVUtils::LoadDict(d, "k"), nullptr);
    EXPECT_FALSE(MVUtils::LoadBoolAsInt(d, "k"));
    // The nullable reader accepts null or a boolean. A stored 1 fails as a bad cast under both
    // settings, with no assertion in front of it.
    EXPECT_EQ(OutcomeOf([&] { MVUtils::LoadNullableBool(With(1), "k"); }), Outcome::InvalidCast);
    // Readers with a type check fail the assertion on null; without it they read on.
    EXPECT_EQ(OutcomeOf([&] { MVUtils::LoadBool(d, "k"); }), OrAssertion(Outcome::NullReference));
    EXPECT_EQ(OutcomeOf([&] { MVUtils::TryLoadBool(d, "k"); }),
              OrAssertion(Outcome::NullReference));
    // While asserting, LoadString throws before the inner EXPECT_EQ can compare anything, so the
    // nullopt result is checked only with the setting off. The similar lambdas below work the same
    // way.
    EXPECT_EQ(OutcomeOf([&] { EXPECT_EQ(MVUtils::LoadString(d, "k"), std::nullopt); }),
              OrAssertion(Outcome::Ok));
    EXPECT_EQ(OutcomeOf([&] { EXPECT_EQ(MVUtils::TryLoadString(d, "k"), std::nullopt); }),
              OrAssertion(Outcome::Ok));
    EXPECT_EQ(OutcomeOf([&] { EXPECT_EQ(MVUtils::TryLoadFloat(d, "k"), 0.0f); }),
              OrAssertion(Outcome::Ok));
}

// A stored 1 is not accepted as true by LoadBool or TryLoadBool. LoadBoolAsInt is the reader for
// flags kept as numbers, where 1 gives true and 0 gives false.
TEST_P(AccessorTest, BooleansAreNeverNumbers) {
    auto one = ParseDict(R"({"k":1})");
    EXPECT_EQ(OutcomeOf([&] { MVUtils::LoadBool(one, "k"); }), OrAssertion(Outcome::InvalidCast));
    EXPECT_EQ(OutcomeOf([&] { MVUtils::TryLoadBool(one, "k"); }),
              OrAssertion(Outcome::InvalidCast));
    EXPECT_TRUE(MVUtils::LoadBoolAsInt(one, "k"));
    EXPECT_FALSE(MVUtils::LoadBoolAsInt(ParseDict(R"({"k":0})"), "k"));
    EXPECT_TRUE(MVUtils::LoadBool(ParseDict(R"({"k":true})"), "k"));
    EXPECT_EQ(MVUtils::LoadNullableBool(ParseDict(R"({"k":false})"), "k"),
              std::optional<bool>(false));
}

TEST(AccessorAssertionTest, TypeCheckMessageShowsKeyValueTypeAndDictionary) {
    StaticStateGuard guard;
    LogCapture logs;
    // The messages exist only when the check throws, so the setting is forced on instead of being
    // taken from a test parameter.
    KXSettings::AssertDataValidity = true;
    try {
        MVUtils::LoadBool(ParseDict(R"({"k":1})"), "k");
        FAIL() << "no assertion";
    } catch (const AssertionException& e) {
        EXPECT_EQ(e.Message(),
                  "Could not cast the key(k) with value(1) to type(Boolean) in "
                  "dictionary[Dictionary Debug View]\n{\nk:1,\n}");
    }
    try {
        // With no dictionary to show, the message names the key alone.
        MVUtils::AssertKeyExists(nullptr, "k");
        FAIL() << "no assertion";
    } catch (const AssertionException& e) {
        EXPECT_EQ(e.Message(), "Can't search for the key 'k' in a null dictionary");
    }
}

// The check looks at the stored kind, not at whether the value would convert. JSON 3 is stored as
// an integer and fails the assertion, while 3.0 is stored as a double and passes. With the setting
// off, both 3 and the text "3.5" are converted.
TEST_P(AccessorTest, TryLoadFloatWantsADoubleWhileAsserting) {
    EXPECT_EQ(
        OutcomeOf([&] { EXPECT_EQ(MVUtils::TryLoadFloat(ParseDict(R"({"k":3})"), "k"), 3.0f); }),
        OrAssertion(Outcome::Ok));
    EXPECT_EQ(MVUtils::TryLoadFloat(ParseDict(R"({"k":3.0})"), "k"), 3.0f);
    EXPECT_EQ(OutcomeOf([&] { MVUtils::TryLoadFloat(With("3.5"), "k"); }),
              OrAssertion(Outcome::Ok));
}

TEST_P(AccessorTest, TextReaders) {
    EXPECT_EQ(MVUtils::LoadString(With(""), "k", "x"), "x");
    EXPECT_EQ(MVUtils::LoadString(With("a"), "k", "x"), "a");
    EXPECT_EQ(MVUtils::LoadString(With("a"), "k"), std::optional<std::string>("a"));
    // LoadString does not turn a number into text: the type check rejects 5 while asserting, and
    // the cast rejects it otherwise.
    EXPECT_EQ(OutcomeOf([&] { MVUtils::LoadString(With(5), "k"); }),
              OrAssertion(Outcome::InvalidCast));
    // TryLoadNullableString and LoadDict go straight to the cast, so a wrong kind fails the same
    // way under both settings.
    EXPECT_EQ(OutcomeOf([&] { MVUtils::TryLoadNullableString(With(5), "k"); }),
              Outcome::InvalidCast);
    EXPECT_EQ(OutcomeOf([&] { MVUtils::LoadDict(With("a"), "k"); }), Outcome::InvalidCast);
}

// Unlike the other numeric readers, the unsigned long ones do not throw on a present value that
// won't convert. They log a warning with the exception and an error with the key, value and
// dictionary, then return the default.
TEST_P(AccessorTest, UnsignedLongFailuresAreLoggedAndDefaulted) {
    EXPECT_EQ(MVUtils::LoadUlong(ParseDict(R"({"k":-1})"), "k", 5), 5u);
    EXPECT_EQ(MVUtils::TryLoadUlong(ParseDict(R"({"k":-1})"), "k", 6), std::optional<uint64_t>(6));
    // This reader takes no default, and the failed conversion gives 0, not nullopt. An empty
    // result therefore means a stored null, not bad text.
    EXPECT_EQ(MVUtils::LoadNullableUlong(ParseDict(R"({"k":"x"})"), "k"),
              std::optional<uint64_t>(0));
    auto warnings = logs_.Texts(platform::LogLevel::Warning);
    auto errors = logs_.Texts(platform::LogLevel::Error);
    // Three failed reads leave one warning and one error each.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("OverflowException"), std::string::npos);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0],
              "Could not convert value to Uint64!\nKey=k, Value=-1, "
              "Dictionary=[Dictionary Debug View]\n{\nk:-1,\n}");
    // Platform log only.
    EXPECT_EQ(LogCapture::ConsoleLog(), "");
    EXPECT_EQ(LogCapture::ErrorLog(), "");
    // The largest unsigned 64-bit value passes through the JSON parser and the reader without
    // loss.
    EXPECT_EQ(MVUtils::LoadUlong(ParseDict(R"({"k":18446744073709551615})"), "k", 5),
              18446744073709551615u);
}

// An absent key takes a different path from a bad value: the warning is logged, but the exception
// goes on to the caller, the default 5 is not returned and no error is logged.
TEST(AccessorUlongTest, AbsentKeyFailsAfterTheWarning) {
    StaticStateGuard guard;
    LogCapture logs;
    // The setting has to be off, or the key check would throw first and the logging path would not
    // be reached.
    KXSettings::AssertDataValidity = false;
    EXPECT_THROW(MVUtils::LoadUlong(ParseDict("{}"), "k", 5), KeyNotFoundException);
    EXPECT_EQ(logs.Texts(platform::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(logs.Texts(platform::LogLevel::Error).empty());
}

TEST_P(AccessorTest, SingleValueHelpers) {
    // The same rounding of halves to even applies to a bare value, so 4.5 gives 4.
    EXPECT_EQ(MVUtils::LoadIntObjectHelper(Value(4.5)), 4);
    EXPECT_EQ(MVUtils::LoadLongObjectHelper(Value("-7")), -7);
    EXPECT_EQ(MVUtils::LoadBoolObjectHelper(Value()), std::nullopt);
    EXPECT_EQ(MVUtils::LoadBoolObjectHelper(Value(true)), std::optional<bool>(true));
    EXPECT_THROW(MVUtils::LoadBoolObjectHelper(Value(1)), InvalidCastException);
    // Null gives nullopt here, whereas TryLoadFloat reads a stored null as 0 when the checks are
    // off.
    EXPECT_EQ(MVUtils::LoadFloatObjectHelper(Value()), std::nullopt);
    EXPECT_EQ(MVUtils::LoadFloatObjectHelper(Value(int64_t{2})), std::optional<float>(2.0f));
    // The helpers skip the checks even while asserting.
    EXPECT_THROW(MVUtils::LoadIntHelper(ParseDict("{}"), "k"), KeyNotFoundException);
    EXPECT_EQ(MVUtils::LoadUintHelper(With(3), "k"), 3u);
    EXPECT_EQ(MVUtils::LoadLongHelper(With(3.5), "k"), 4);
    // An empty optional becomes a null Value, and a filled one keeps its number as an unsigned
    // 64-bit value.
    EXPECT_EQ(MVUtils::NullableToObject(std::nullopt), Value());
    EXPECT_EQ(MVUtils::NullableToObject(uint64_t{9}), Value(uint64_t{9}));
}

TEST_P(AccessorTest, ANullDictionary) {
    EXPECT_EQ(OutcomeOf([] { MVUtils::LoadInt(nullptr, "k"); }),
              OrAssertion(Outcome::NullReference));
    // TryLoadInt tolerates an absent key but not an absent dictionary. It has no assertion for
    // this, so the null reference appears under both settings.
    EXPECT_EQ(OutcomeOf([] { MVUtils::TryLoadInt(nullptr, "k"); }), Outcome::NullReference);
}

// Bool() supplies false and true, so each TEST_P above runs once per setting.
INSTANTIATE_TEST_SUITE_P(Setting, AccessorTest, ::testing::Bool(), SettingName);

}  // namespace
}  // namespace town::test
