/*
 * Pins down the dynamic value type and the two containers built on it. Values compare by kind as
 * well as content, and containers are held by shared handle, so copying a value aliases its
 * container until a deep copy is made. The dictionary and list tests build the same content in
 * differently allocated storage, then put each through one shared check after copying, assigning
 * and moving. Another test runs random changes on a dictionary beside a plain vector of pairs and
 * compares the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/Value.h"

namespace town {
namespace {

TEST(ValueTest, ScalarsCompareByKindAndValue) {
    EXPECT_EQ(Value(5), Value(int32_t{5}));
    // The same number held in another kind is a different value; no numeric conversion takes place
    // when comparing.
    EXPECT_NE(Value(5), Value(int64_t{5}));
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_EQ(Value("a"), Value(std::string("a")));
    EXPECT_EQ(Value(), Value(nullptr));
    // A null dictionary handle turns into the Null kind, so a value of the dictionary kind is not
    // created from it.
    EXPECT_EQ(Value(DictPtr()).Kind(), ValueKind::Null);
}

TEST(ValueTest, IntegralConstructorsPickTheKind) {
    struct Case {
        Value value;
        ValueKind kind;
    };
    // Integers narrower than 32 bits widen to Int32, even unsigned ones. int64_t and long long may
    // be distinct types on a platform, so both are tried. The text row matters because a character
    // pointer converts to bool by a built-in conversion, which would win over one to std::string.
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
    // The change is made through b but is seen through a and d, as all three share one dictionary.
    b.AsDictionary()->Set("k", 1);
    EXPECT_EQ(a.AsDictionary()->Count(), 1u);
    EXPECT_EQ(a, b);
    Value c = a.DeepCopy();
    // The copy holds the same single entry and is still unequal, so dictionaries compare by
    // identity and not by content.
    EXPECT_NE(a, c);
    c.AsDictionary()->Set("z", 2);
    EXPECT_EQ(d->Count(), 1u);
}

TEST(ValueTest, TextForm) {
    EXPECT_EQ(Value(true).ToString(), "True");
    EXPECT_EQ(Value(2.5f).ToString(), "2.5");
    EXPECT_EQ(Value(3.0).ToString(), "3");
    // Floats show at most 7 significant digits and doubles 15. Whole numbers get no decimal point.
    EXPECT_EQ(Value(1.0f / 3.0f).ToString(), "0.3333333");
    EXPECT_EQ(Value(1.0 / 3.0).ToString(), "0.333333333333333");
    EXPECT_EQ(Value(-12).ToString(), "-12");
    EXPECT_EQ(Value().ToString(), "");
}

TEST(ValueTest, ExactReadsRefuseOtherKinds) {
    // The 3 would fit an int32, but exact reads look at the kind and do not convert.
    EXPECT_THROW(Value(int64_t{3}).AsInt32(), InvalidCastException);
    EXPECT_THROW(Value(3).AsString(), InvalidCastException);
    // Null is the exception: it reads as a null dictionary handle instead of throwing.
    EXPECT_EQ(Value().AsDictionary(), nullptr);
    EXPECT_THROW(Value(3).AsList(), InvalidCastException);
}

TEST(ValueTest, ObjectHandlesKeepTheirType) {
    auto p = std::make_shared<int>(7);
    Value v = Value::FromObject(p);
    EXPECT_EQ(v.AsObject<int>(), p);
    // Asking for the wrong type gives null, unlike the exact reads, which throw.
    EXPECT_EQ(v.AsObject<double>(), nullptr);
    EXPECT_EQ(v, Value::FromObject(p));
    // Handles are equal when they point at the same object; an equal 7 in another object does not
    // count.
    EXPECT_NE(v, Value::FromObject(std::make_shared<int>(7)));
}

TEST(DictionaryTest, KeepsInsertionOrderAcrossRemoval) {
    Dictionary d;
    d.Set("b", 1);
    d.Set("a", 2);
    d.Set("c", 3);
    // Removing a leaves b, c. Setting b again keeps its place, and a returns as a new key at the
    // end, hence b, c, a.
    d.Remove("a");
    d.Set("b", 9);
    d.Set("a", 4);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(d.Get("b"), Value(9));
    EXPECT_THROW(d.Get("x"), KeyNotFoundException);
    // Add refuses a key that is present, where Set would replace its value.
    EXPECT_THROW(d.Add("b", 1), ArgumentException);
}

// Dictionaries walk their keys up to 16 entries and keep a hash index above, and may start in
// room allocated with their handle: each way of making one must find, order and copy alike.
TEST(DictionaryTest, EveryStorageFindsKeepsOrderAndCopies) {
    struct Case {
        const char* name;
        DictPtr (*make)();
        int keys;
    };
    // 10 keys stay under the limit of 16 and 300 go over it. Room for 3 is outgrown at the fourth
    // key, so that row also moves from its first storage to a larger one.
    const Case cases[] = {
        {"heap, walked", [] { return std::make_shared<Dictionary>(); }, 10},
        {"heap, indexed", [] { return std::make_shared<Dictionary>(); }, 300},
        {"room, walked", [] { return Dictionary::Create(10); }, 10},
        {"room outgrown, indexed", [] { return Dictionary::Create(3); }, 300},
        {"room, indexed", [] { return Dictionary::Create(300); }, 300},
    };
    // 7919 shares no factor with 1000, so the keys are distinct for i below 1000. They come out
    // unsorted, 0, 919, 838 and so on, so insertion order cannot be mistaken for sorted order.
    auto key = [](int i) { return "key_" + std::to_string(i * 7919 % 1000); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictPtr d = c.make();
        for (int i = 0; i < c.keys; ++i) d->Set(key(i), i);
        // Replacing keeps the place; removing the first and re-adding moves it last.
        d->Set(key(1), "one");
        // Taking out the first entry moves the place of each one after it, which an index over
        // those places must follow.
        ASSERT_TRUE(d->Remove(key(0)));
        EXPECT_FALSE(d->Remove(key(0)));
        d->Add(key(0), 0);
        EXPECT_THROW(d->Add(key(2), 2), ArgumentException);

        // The expected order is key(1) onwards with key(0) last. The value loop starts at 2
        // because key(1) now holds a text. A failed ASSERT leaves only this lambda, so the checks
        // after the call still run.
        auto check = [&](const Dictionary& seen) {
            ASSERT_EQ(seen.Count(), static_cast<size_t>(c.keys));
            std::vector<std::string> expected;
            for (int i = 1; i < c.keys; ++i) expected.push_back(key(i));
            expected.push_back(key(0));
            EXPECT_EQ(seen.Keys(), expected);
            for (int i = 2; i < c.keys; ++i) ASSERT_EQ(seen.Get(key(i)), Value(i)) << key(i);
            EXPECT_EQ(seen.Get(key(1)), Value("one"));
            EXPECT_EQ(seen.Find("absent"), nullptr);
            EXPECT_THROW(seen.Get("absent"), KeyNotFoundException);
        };
        check(*d);
        check(*d->DeepCopy());
        Dictionary copied(*d);
        check(copied);
        Dictionary assigned;
        // This old entry must vanish on assignment; if it stayed, the count would be one too high.
        assigned.Set("old", 1);
        assigned = copied;
        check(assigned);
        Dictionary moved(std::move(*d));
        check(moved);
        EXPECT_EQ(d->Count(), 0u);
        // The emptied dictionary is usable again, its room included.
        d->Set("again", 1);
        EXPECT_EQ(d->Keys(), std::vector<std::string>{"again"});
        Dictionary moveAssigned;
        moveAssigned = std::move(moved);
        check(moveAssigned);
    }
}

// Random sets, adds, removes and clears, crossing the walked and indexed sizes both ways, agree
// with a plain ordered list of pairs.
TEST(DictionaryTest, RandomChangesAgreeWithAnOrderedList) {
    // The fixed seed and the plain remainders below give the same sequence of steps on every run.
    std::mt19937 random(5);
    auto d = Dictionary::Create(8);
    std::vector<std::pair<std::string, int>> model;
    auto position = [&](const std::string& key) {
        return std::find_if(model.begin(), model.end(),
                            [&](const auto& e) { return e.first == key; });
    };
    for (int step = 0; step < 20000; ++step) {
        // A small key space early and late keeps the dictionary near the walk limit.
        const int space = step % 5000 < 2500 ? 24 : 120;
        const std::string key = "k" + std::to_string(random() % space);
        // Out of 100 steps about 55 set, 15 add and 29 remove. The last one clears only when the
        // step divides by 7, roughly once in 700 steps, so the dictionary has time to grow in
        // between.
        const int op = static_cast<int>(random() % 100);
        // This iterator is only good until the model changes, so each branch uses it before or for
        // its one change, and the lookup at the end of the step searches again.
        auto at = position(key);
        if (op < 55) {
            d->Set(key, step);
            if (at == model.end())
                model.emplace_back(key, step);
            else
                at->second = step;
        } else if (op < 70) {
            if (at == model.end()) {
                d->Add(key, step);
                model.emplace_back(key, step);
            } else {
                EXPECT_THROW(d->Add(key, step), ArgumentException);
            }
        } else if (op < 99) {
            EXPECT_EQ(d->Remove(key), at != model.end());
            if (at != model.end()) model.erase(at);
        } else if (step % 7 == 0) {
            d->Clear();
            model.clear();
        }
        ASSERT_EQ(d->Count(), model.size()) << "step " << step;
        // Each step compares only the count and the presence of the key; order and values are
        // compared once, after the loop.
        const Value* found = d->Find(key);
        ASSERT_EQ(found != nullptr, position(key) != model.end()) << "step " << step;
    }
    size_t i = 0;
    for (const auto& [key, value] : *d) {
        ASSERT_LT(i, model.size());
        EXPECT_EQ(key, model[i].first);
        EXPECT_EQ(value, Value(model[i].second));
        EXPECT_EQ(d->Get(key), Value(model[i].second));
        ++i;
    }
    // Catches a walk that ends early, which the checks inside the loop would not notice.
    EXPECT_EQ(i, model.size());
}

TEST(DictionaryTest, ValuesChangeInPlaceThroughTheWalk) {
    auto d = Dictionary::Create(2);
    d->Set("a", 1);
    d->Set("b", 2);
    // The value can be assigned through the iterator's value(), so entries change without a lookup
    // and without losing their place.
    for (auto it = d->begin(); it != d->end(); ++it) it.value() = it->second.AsInt32() * 10;
    EXPECT_EQ(d->Get("a"), Value(10));
    static_assert(std::random_access_iterator<Dictionary::iterator>);
    static_assert(std::random_access_iterator<Dictionary::const_iterator>);
    // A mutable iterator converts to a const one, and the two can be compared with each other.
    const Dictionary::const_iterator second = std::next(d->begin());
    EXPECT_EQ(second.key(), "b");
    EXPECT_EQ(second, d->end() - 1);
    EXPECT_EQ(d->end() - d->begin(), 2);
    // Find points at the stored value itself, not at a copy, so the write below changes the
    // dictionary.
    Value* b = d->Find("b");
    ASSERT_NE(b, nullptr);
    *b = "changed";
    EXPECT_EQ((*d)["b"], Value("changed"));
}

TEST(ListTest, TypedListsRefuseOtherKinds) {
    List ints(ListKind::Int32);
    ints.Add(1);
    EXPECT_THROW(ints.Add(int64_t{1}), ArgumentException);
    // An int list refuses null, while the text list below accepts it, since a text may be absent.
    EXPECT_THROW(ints.Add(Value()), ArgumentException);
    List texts(ListKind::String);
    texts.Add(Value());
    texts.Add("x");
    EXPECT_THROW(texts.Add(1), ArgumentException);
    // The list holds two items, so index 2 is the first one out of range.
    EXPECT_THROW(texts.Get(2), ArgumentException);
    EXPECT_EQ(texts.DeepCopy()->ElementKind(), ListKind::String);
}

TEST(ListTest, EveryStorageKeepsOrderAndCopies) {
    struct Case {
        const char* name;
        ListPtr (*make)();
    };
    // The list grows to 15 items or more, which fits the room for 20 but outgrows the room for 3.
    // The last row starts with one item already in it.
    const Case cases[] = {
        {"heap", [] { return std::make_shared<List>(); }},
        {"room", [] { return List::Create(ListKind::Any, 20); }},
        {"room outgrown", [] { return List::Create(ListKind::Any, 3); }},
        {"from a vector", [] { return std::make_shared<List>(std::vector<Value>{"first"}); }},
    };
    // Texts past the short-text size, so a wrong move or copy shows.
    auto text = [](int i) { return Value("item number " + std::to_string(i) + " of the list"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListPtr list = c.make();
        // Starting from the list's own content lets the row that begins with an item share the
        // same steps.
        std::vector<Value> expected(list->begin(), list->end());
        for (int i = 0; i < 12; ++i) {
            list->Add(text(i));
            expected.push_back(text(i));
        }
        // The edits hit the front, the middle and the end, each mirrored on the vector. In the
        // rows that start empty, RemoveAt(7) takes item 5, because 100 and item 101 now stand
        // before it.
        list->Insert(0, 100);
        expected.insert(expected.begin(), 100);
        list->Insert(5, text(101));
        expected.insert(expected.begin() + 5, text(101));
        list->Insert(list->Count(), 102);
        expected.push_back(102);
        list->RemoveAt(7);
        expected.erase(expected.begin() + 7);
        list->Set(2, Value());
        expected[2] = Value();
        EXPECT_TRUE(list->Remove(text(11)));
        expected.erase(std::find(expected.begin(), expected.end(), text(11)));
        // Inserting at the count appends, as above; one further throws and must leave the list as
        // it was for the checks below.
        EXPECT_THROW(list->Insert(list->Count() + 1, 1), ArgumentException);

        auto check = [&](const List& seen) {
            EXPECT_EQ(seen.Items(), expected);
            EXPECT_EQ(std::vector<Value>(seen.Items()), expected);
            // The edits made after item 101 went in replace index 2 or touch places behind it, so
            // it stays at 5.
            EXPECT_EQ(seen.IndexOf(text(101)), 5);
        };
        check(*list);
        check(*list->DeepCopy());
        List copied(*list);
        check(copied);
        // Assignment takes over the element kind as well. If the list stayed an Int32 one, it
        // could not hold the texts it is given.
        List assigned(ListKind::Int32);
        assigned.Add(1);
        assigned = copied;
        check(assigned);
        EXPECT_EQ(assigned.ElementKind(), ListKind::Any);
        List moved(std::move(*list));
        check(moved);
        EXPECT_EQ(list->Count(), 0u);
        // The emptied list is usable again, its room included.
        list->Add("again");
        EXPECT_EQ(list->Items(), std::vector<Value>{"again"});
        List moveAssigned;
        moveAssigned = std::move(moved);
        check(moveAssigned);
    }
}

}  // namespace
}  // namespace town
