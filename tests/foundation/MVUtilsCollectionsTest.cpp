/*
 * Checks the MVUtils functions that work on whole lists, dictionaries and vectors, and the debug
 * text made from them. Two questions run through the tests: whether a call hands back the stored
 * object or a new one, and whether elements are converted or merely checked. The TEST_P cases run
 * with data assertions on and off, and OrAssertion marks the results that change with the setting.
 * The debug view tests compare exact text, including spaces and line breaks.
 */
#include <gtest/gtest.h>

#include "foundation/DataValidityTest.h"
#include "foundation/MVUtils.h"

namespace town::test {
namespace {

using CollectionsTest = DataValidityTest;

// Builds a list with a declared element kind, which JSON text alone cannot express; parsed arrays
// stand for lists of values.
ListPtr ListOf(ListKind kind, std::initializer_list<Value> items) {
    ListPtr list = List::Create(kind);
    for (const Value& v : items) list->Add(v);
    return list;
}

TEST_P(CollectionsTest, LoadListHandsOutATypedListAsItIs) {
    ListPtr stored = ListOf(ListKind::Int32, {1, 2});
    auto d = Dictionary::Create();
    d->Set("k", stored);
    EXPECT_EQ(MVUtils::LoadList(d, "k", ListKind::Int32), stored);
    // A typed list of another kind is no list of values to convert.
    EXPECT_THROW(MVUtils::LoadList(d, "k", ListKind::UInt32), InvalidCastException);
    d->Set("k", Value());
    // A stored null is an error for LoadList, unlike LoadDict, which returns nullptr for one.
    EXPECT_THROW(MVUtils::LoadList(d, "k", ListKind::Int32), NullReferenceException);
    d->Set("k", "text");
    EXPECT_THROW(MVUtils::LoadList(d, "k", ListKind::Int32), InvalidCastException);
}

// Elements follow the single-value conversions, so 2.5 becomes 2 and "3" becomes 3, with one
// exception: a null element is a bad cast for numbers and booleans, although LoadInt reads a
// stored null as 0. String lists keep null as null and turn 5 into "5" and true into "True". For
// Bool, 2 counts as true and "False" is parsed, but "yes" is a format error. One bad element fails
// the whole call.
TEST_P(CollectionsTest, LoadListConvertsAListOfValues) {
    struct Case {
        ListKind kind;
        const char* json;
        Outcome outcome;
        std::vector<Value> expected;
    };
    const Case cases[] = {
        {ListKind::Int32, "[1,2.5,\"3\",true]", Outcome::Ok, {1, 2, 3, 1}},
        {ListKind::Int32, "[1,null]", Outcome::InvalidCast, {}},
        {ListKind::Int32, "[\"x\"]", Outcome::Format, {}},
        {ListKind::Int32, "[{}]", Outcome::InvalidCast, {}},
        {ListKind::UInt32, "[1,-1]", Outcome::Overflow, {}},
        {ListKind::UInt32, "[7]", Outcome::Ok, {uint32_t{7}}},
        {ListKind::Bool, "[true,0,2,\"False\"]", Outcome::Ok, {true, false, true, false}},
        {ListKind::Bool, "[\"yes\"]", Outcome::Format, {}},
        {ListKind::Bool, "[null]", Outcome::InvalidCast, {}},
        {ListKind::String, "[\"a\",null,5,true]", Outcome::Ok, {"a", Value(), "5", "True"}},
        {ListKind::String, "[[]]", Outcome::InvalidCast, {}},
        {ListKind::Dictionary, "[null,\"a\"]", Outcome::InvalidCast, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(List::KindName(c.kind)) + " from " + c.json);
        auto d = Dictionary::Create();
        d->Set("k", Json::Parse(c.json));
        ListPtr result;
        EXPECT_EQ(OutcomeOf([&] { result = MVUtils::LoadList(d, "k", c.kind); }), c.outcome);
        if (c.outcome != Outcome::Ok) continue;
        // Conversion builds a new list and leaves the stored one in place, so adding to the result
        // does not change the dictionary.
        EXPECT_NE(Value(result), d->Get("k"));
        EXPECT_EQ(result->ElementKind(), c.kind);
        EXPECT_EQ(result->Items(), c.expected);
    }
    // A list of values asked for as values is the stored list.
    auto d = ParseDict(R"({"k":[1]})");
    EXPECT_EQ(Value(MVUtils::LoadList(d, "k", ListKind::Any)), d->Get("k"));
}

// For an absent key the new list is stored, so a second call returns the same one and additions to
// it stay in the dictionary.
TEST_P(CollectionsTest, GetOrCreateList) {
    auto d = ParseDict(R"({"text":"a"})");
    ListPtr created = MVUtils::GetOrCreateList(d, "new", ListKind::String);
    EXPECT_EQ(Value(created), d->Get("new"));
    EXPECT_EQ(MVUtils::GetOrCreateList(d, "new", ListKind::String), created);
    // Not a list of the kind: a fresh list that is not stored.
    EXPECT_EQ(OutcomeOf([&] {
                  // The existing text "a" is not overwritten, so anything added to this list is
                  // lost to the dictionary. While asserting, the call throws before the list
                  // exists.
                  ListPtr other = MVUtils::GetOrCreateList(d, "text", ListKind::String);
                  EXPECT_TRUE(other->Empty());
                  EXPECT_EQ(d->Get("text"), Value("a"));
              }),
              OrAssertion(Outcome::Ok));
    if (Asserting()) {
        try {
            MVUtils::GetOrCreateList(d, "text", ListKind::String);
        } catch (const AssertionException& e) {
            EXPECT_EQ(e.Message(), "Found data at 'text' but it is not a List<String>");
        }
    }
}

// Elements are checked, not converted: integers cast to String fail here, while LoadList would
// turn 5 into "5". Null is accepted as a String element.
TEST_P(CollectionsTest, CloneAndCastListChecksEveryElement) {
    ListPtr ints = ListOf(ListKind::Int32, {1, 2});
    ListPtr values = MVUtils::CloneAndCastList(ints, ListKind::Any);
    EXPECT_EQ(values->ElementKind(), ListKind::Any);
    EXPECT_EQ(values->Items(), ints->Items());
    EXPECT_THROW(MVUtils::CloneAndCastList(ListOf(ListKind::Any, {1, "a"}), ListKind::Int32),
                 InvalidCastException);
    EXPECT_THROW(MVUtils::CloneAndCastList(ints, ListKind::String), InvalidCastException);
    ListPtr texts =
        MVUtils::CloneAndCastList(ListOf(ListKind::Any, {"a", Value()}), ListKind::String);
    EXPECT_EQ(texts->Items(), (std::vector<Value>{"a", Value()}));
}

TEST_P(CollectionsTest, DictionaryCopies) {
    auto source = ParseDict(R"({"b":{"x":1},"a":2})");
    DictPtr copy = MVUtils::CloneDictionary(source);
    EXPECT_NE(copy, source);
    // The keys come back as b, a: the copy keeps the source's order and does not sort.
    EXPECT_EQ(copy->Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(copy->Get("b"), source->Get("b"));  // shared, not copied

    auto dest = ParseDict(R"({"old":1})");
    MVUtils::CloneDictionaryInPlace(source, dest);
    // The old entry is gone, so the destination is replaced and not merged.
    EXPECT_EQ(dest->Keys(), (std::vector<std::string>{"b", "a"}));
    // Copying a dictionary onto itself must keep its two entries; emptying the destination first
    // would also empty the source.
    MVUtils::CloneDictionaryInPlace(dest, dest);
    EXPECT_EQ(dest->Count(), 2u);

    MVUtils::IntDictionary table{{1, 2}, {3, 4}};
    EXPECT_EQ(MVUtils::CloneDictionary(table), table);
}

// Entries are added in source order and are not rolled back. Here a and b are already in dest when
// c clashes, c keeps its old 0, and d is not reached. A caller that catches the exception holds a
// partly merged dictionary.
TEST_P(CollectionsTest, ConcatenateStopsAtTheFirstClash) {
    auto dest = ParseDict(R"({"c":0})");
    auto source = ParseDict(R"({"a":1,"b":2,"c":3,"d":4})");
    try {
        MVUtils::ConcatenateDictionaryInPlace(dest, source);
        FAIL() << "no clash";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Destination dictionary already contains key c");
    }
    EXPECT_EQ(dest->Keys(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(dest->Get("c"), Value(int64_t{0}));
    auto fresh = Dictionary::Create();
    // The return value is the destination itself, which allows chaining.
    EXPECT_EQ(MVUtils::ConcatenateDictionaryInPlace(fresh, source), fresh);
    EXPECT_EQ(fresh->Count(), 4u);
}

TEST_P(CollectionsTest, Vectors) {
    platform::Vector3 v3;
    // Components missing from the dictionary take the default, so y and z become 5.
    MVUtils::LoadVector3(v3, ParseDict(R"({"x":1})"), 5);
    EXPECT_EQ(v3.x, 1.0f);
    EXPECT_EQ(v3.y, 5.0f);
    EXPECT_EQ(v3.z, 5.0f);
    // Without a default, missing components become 0. The x of 1 left by the previous call is
    // overwritten, not kept.
    MVUtils::LoadVector3(v3, ParseDict(R"({"y":"2.5"})"));
    EXPECT_EQ(v3.x, 0.0f);
    EXPECT_EQ(v3.y, 2.5f);

    platform::Vector2 v2;
    // A surplus z fails the assertion for a Vector2, while a missing y is accepted under both
    // settings and takes the default.
    EXPECT_EQ(OutcomeOf([&] { MVUtils::LoadVector2(v2, ParseDict(R"({"x":1,"y":2,"z":3})")); }),
              OrAssertion(Outcome::Ok));
    MVUtils::LoadVector2(v2, ParseDict(R"({"x":1})"), 4);
    EXPECT_EQ(v2.x, 1.0f);
    EXPECT_EQ(v2.y, 4.0f);
    // A null dictionary is a null reference, as for every other accessor.
    EXPECT_EQ(OutcomeOf([&] { MVUtils::LoadVector3(v3, nullptr, 5); }), Outcome::NullReference);
    EXPECT_EQ(OutcomeOf([&] { MVUtils::LoadVector2(v2, nullptr, 4); }), Outcome::NullReference);

    auto d = ParseDict(R"({"pos":"old"})");
    // Saving replaces whatever the key held, here a string, with a new dictionary of x, y and z in
    // that order.
    MVUtils::SaveVector3(platform::Vector3(1, 2.5f, 3), "pos", d);
    DictPtr saved = d->Get("pos").AsDictionary();
    EXPECT_EQ(saved->Keys(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(saved->Get("y"), Value(2.5f));

    platform::Vector3 e = MVUtils::ExpandVector(platform::Vector2(1, 2));
    EXPECT_EQ(e.z, 0.0f);
    EXPECT_EQ(MVUtils::ExpandVector(platform::Vector2(1, 2), 7).z, 7.0f);
    platform::Vector2 t = MVUtils::TruncateVector(platform::Vector3(1, 2, 3));
    EXPECT_EQ(t.x, 1.0f);
    EXPECT_EQ(t.y, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Setting, CollectionsTest, ::testing::Bool(), SettingName);

TEST(DebugViewTest, DictionariesAndLists) {
    auto d = ParseDict(R"({"a":{"b":null},"c":[null,"x"]})");
    // Nested levels are indented by two spaces. A null prints as nothing after a dictionary key,
    // but as "null" and a line break inside a list, which puts its comma on a line of its own.
    EXPECT_EQ(MVUtils::DebugDictToString(d),
              "[Dictionary Debug View]\n{\na:{\n  b:,\n  },\nc:[\n  0:null\n,\n  1:x,\n  ],\n}");
    // A null pointer still gets the heading and the word null, so the view can be used in a
    // message without a check beforehand.
    EXPECT_EQ(MVUtils::DebugDictToString(nullptr), "[Dictionary Debug View]\nnull");
    EXPECT_EQ(MVUtils::DebugListToString(ListOf(ListKind::Any, {1.5, true})),
              "[List Debug View]\n[\n0:1.5,\n1:True,\n]");
    EXPECT_EQ(MVUtils::DebugListToString(ListPtr()), "[List Debug View]\nnull");
}

TEST(DebugViewTest, IntTablesAndVectors) {
    auto table = std::make_shared<MVUtils::IntDictionary>();
    // The empty table has no space after its opening brace, while the filled one does, and its
    // last entry has no trailing comma.
    EXPECT_EQ(MVUtils::PrintGenericValue(Value::FromObject(table), ""), "{\n }");
    (*table)[1] = 2;
    (*table)[3] = 4;
    EXPECT_EQ(MVUtils::PrintGenericValue(Value::FromObject(table), ""), "{ \n 1: 2,\n 3: 4\n }");
    // Two-component vectors are printed with a third component of 0.
    EXPECT_EQ(MVUtils::DebugListToString(std::vector<platform::Vector2>{{1, 2.5f}}),
              "[List Debug View]\n[\n0:\t(1,\t2.5,\t0),\n]");
}

}  // namespace
}  // namespace town::test
