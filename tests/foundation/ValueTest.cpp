#include <gtest/gtest.h>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/Value.h"

namespace town {
namespace {

TEST(ValueTest, ScalarsCompareByKindAndValue) {
    EXPECT_EQ(Value(5), Value(int32_t{5}));
    EXPECT_NE(Value(5), Value(int64_t{5}));
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_EQ(Value("a"), Value(std::string("a")));
    EXPECT_EQ(Value(), Value(nullptr));
    EXPECT_EQ(Value(DictPtr()).Kind(), ValueKind::Null);
}

TEST(ValueTest, IntegralConstructorsPickTheKind) {
    struct Case {
        Value value;
        ValueKind kind;
    };
    const Case cases[] = {
        {Value(int8_t{1}), ValueKind::Int32},
        {Value(uint16_t{1}), ValueKind::Int32},
        {Value(uint32_t{1}), ValueKind::UInt32},
        {Value(int64_t{1}), ValueKind::Int64},
        {Value(1LL), ValueKind::Int64},
        {Value(1ULL), ValueKind::UInt64},
        {Value(true), ValueKind::Bool},
        {Value("text"), ValueKind::String},
        {Value(std::optional<std::string>()), ValueKind::Null},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.Kind(), c.kind) << c.value.ToString();
}

TEST(ValueTest, ContainersAliasUntilDeepCopied) {
    auto d = Dictionary::Create();
    Value a(d);
    Value b = a;
    b.AsDictionary()->Set("k", 1);
    EXPECT_EQ(a.AsDictionary()->Count(), 1u);
    EXPECT_EQ(a, b);
    Value c = a.DeepCopy();
    EXPECT_NE(a, c);
    c.AsDictionary()->Set("z", 2);
    EXPECT_EQ(d->Count(), 1u);
}

TEST(ValueTest, TextForm) {
    EXPECT_EQ(Value(true).ToString(), "True");
    EXPECT_EQ(Value(2.5f).ToString(), "2.5");
    EXPECT_EQ(Value(3.0).ToString(), "3");
    EXPECT_EQ(Value(1.0f / 3.0f).ToString(), "0.3333333");
    EXPECT_EQ(Value(1.0 / 3.0).ToString(), "0.333333333333333");
    EXPECT_EQ(Value(-12).ToString(), "-12");
    EXPECT_EQ(Value().ToString(), "");
}

TEST(ValueTest, ExactReadsRefuseOtherKinds) {
    EXPECT_THROW(Value(int64_t{3}).AsInt32(), InvalidCastException);
    EXPECT_THROW(Value(3).AsString(), InvalidCastException);
    EXPECT_EQ(Value().AsDictionary(), nullptr);
    EXPECT_THROW(Value(3).AsList(), InvalidCastException);
}

TEST(ValueTest, ObjectHandlesKeepTheirType) {
    auto p = std::make_shared<int>(7);
    Value v = Value::FromObject(p);
    EXPECT_EQ(v.AsObject<int>(), p);
    EXPECT_EQ(v.AsObject<double>(), nullptr);
    EXPECT_EQ(v, Value::FromObject(p));
    EXPECT_NE(v, Value::FromObject(std::make_shared<int>(7)));
}

TEST(DictionaryTest, KeepsInsertionOrderAcrossRemoval) {
    Dictionary d;
    d.Set("b", 1);
    d.Set("a", 2);
    d.Set("c", 3);
    d.Remove("a");
    d.Set("b", 9);
    d.Set("a", 4);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(d.Get("b"), Value(9));
    EXPECT_THROW(d.Get("x"), KeyNotFoundException);
    EXPECT_THROW(d.Add("b", 1), ArgumentException);
}

TEST(ListTest, TypedListsRefuseOtherKinds) {
    List ints(ListKind::Int32);
    ints.Add(1);
    EXPECT_THROW(ints.Add(int64_t{1}), ArgumentException);
    EXPECT_THROW(ints.Add(Value()), ArgumentException);
    List texts(ListKind::String);
    texts.Add(Value());
    texts.Add("x");
    EXPECT_THROW(texts.Add(1), ArgumentException);
    EXPECT_THROW(texts.Get(2), ArgumentException);
    EXPECT_EQ(texts.DeepCopy()->ElementKind(), ListKind::String);
}

}  // namespace
}  // namespace town
