/*
 * Exercises the two containers of the data tree, the keyed CirrantDictionary and the positional
 * CirrantArray, through their visible order, count and storage size. Both grow by doubling and
 * fill a removal gap with the last entry, so positions are not stable across removals. They differ
 * at the edges: the dictionary ignores a bad index or answers null, while the array throws. Most
 * dictionary checks go through Entries, which turns the used slots into "key=text" strings so that
 * content and order are compared together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantNullValue.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Exception.h"

namespace town::test {
namespace {

using Kind = CirrantObjectBase::IsType;

std::shared_ptr<CirrantValue> Text(const char* text) {
    return std::make_shared<CirrantValue>(text);
}

// The keys in use, in order, each with its value's text.
std::vector<std::string> Entries(const CirrantDictionary& dict) {
    // The loop runs to count(), not to the size of allKeys(), because the key storage also holds
    // unused slots: a cleared dictionary can have count 0 and four slots.
    std::vector<std::string> out;
    for (int32_t i = 0; i < dict.count(); ++i)
        out.push_back(dict.allKeys()[static_cast<size_t>(i)] + "=" +
                      dict.objectAtIndex(i)->ToString());
    return out;
}

using Entry = std::vector<std::string>;

TEST(CirrantDictionaryTest, AddKeepsTheFirstValueSetReplacesInPlace) {
    CirrantDictionary dict;
    dict.addValue(Text("1"), "a");
    dict.addValue(Text("2"), "b");
    // "a" is already present, so this add is dropped and "1" stays.
    dict.addValue(Text("again"), "a");
    EXPECT_EQ(Entries(dict), (Entry{"a=1", "b=2"}));

    // Replacing keeps "a" in slot 0; the unknown key "c" on the next line is appended instead.
    dict.setValue(Text("new"), "a");
    dict.setValue(Text("3"), "c");
    EXPECT_EQ(Entries(dict), (Entry{"a=new", "b=2", "c=3"}));

    // The writing indexer behaves like addValue.
    dict["a"] = Text("ignored");
    dict["d"] = Text("4");
    EXPECT_EQ(Entries(dict), (Entry{"a=new", "b=2", "c=3", "d=4"}));
    // Reading goes through the same indexer; naming the pointer type makes its result convert to
    // the stored value.
    std::shared_ptr<CirrantObjectBase> read = dict["d"];
    EXPECT_EQ(read->ToString(), "4");

    // Null keys and null values are ignored by every form; the unsafe form keeps duplicates.
    dict.addValue(nullptr, "e");
    dict.addValue(Text("x"), std::nullopt);
    dict.setValue(nullptr, "a");
    dict.setValue(Text("x"), std::nullopt);
    dict.addValue_unsafe(nullptr, "e");
    dict.addValue_unsafe(Text("dup"), "a");
    EXPECT_EQ(Entries(dict), (Entry{"a=new", "b=2", "c=3", "d=4", "a=dup"}));
    // "a" now sits in slots 0 and 4. Lookup answers with the earlier one, so the duplicate is
    // reachable only by index.
    EXPECT_EQ(dict.objectWithKey("a")->ToString(), "new");
    EXPECT_EQ(dict.objectWithKey(std::nullopt), nullptr);
}

TEST(CirrantDictionaryTest, RemovalMovesTheLastEntryIntoThePlace) {
    CirrantDictionary dict;
    for (const char* key : {"a", "b", "c"}) dict.addValue(Text(key), key);
    // From a, b, c the entry in slot 0 goes and c moves from slot 2 into it, giving c, b. An index
    // kept from before a removal may therefore name another entry.
    dict.removeObjectWithKey("a");
    EXPECT_EQ(Entries(dict), (Entry{"c=c", "b=b"}));
    dict.removeObjectWithKey("missing");
    // With two entries left, 2 is just past the end and -1 before the start; both calls do
    // nothing.
    dict.removeObjectAtIndex(2);
    dict.removeObjectAtIndex(-1);
    EXPECT_EQ(dict.count(), 2);
    dict.removeObjectAtIndex(1);
    EXPECT_EQ(Entries(dict), (Entry{"c=c"}));
    // The freed slots hold nothing.
    EXPECT_EQ(dict.allValues()[1], nullptr);
    EXPECT_EQ(dict.allKeys()[1], "");
}

TEST(CirrantDictionaryTest, CapacityStartsAtLeastOneAndDoubles) {
    CirrantDictionary zero(0);
    EXPECT_EQ(zero.allKeys().size(), 1u);
    EXPECT_EQ(zero.allValues().size(), 1u);
    // Three adds take the storage from 1 to 2 to 4 slots, and keys and values grow together.
    for (const char* key : {"a", "b", "c"}) zero.addValue(Text(key), key);
    EXPECT_EQ(Entries(zero), (Entry{"a=a", "b=b", "c=c"}));
    EXPECT_EQ(zero.allKeys().size(), 4u);
    EXPECT_EQ(zero.allValues().size(), 4u);
    EXPECT_EQ(CirrantDictionary().allKeys().size(), 2u);

    zero.clear();
    EXPECT_EQ(zero.count(), 0);
    // Clearing keeps the four slots for reuse but lets go of the values they held.
    EXPECT_EQ(zero.allKeys().size(), 4u);
    EXPECT_EQ(zero.allValues()[0], nullptr);
}

TEST(CirrantDictionaryTest, LookupsGiveNullForWhatIsNotThere) {
    auto nested = std::make_shared<CirrantDictionary>();
    CirrantDictionary dict;
    dict.addValue(Text("v"), "Key");
    dict.addValue(std::make_shared<CirrantValue>(int64_t{5}), "n");
    dict.addValue(nested, "nested");
    dict.addValue(std::make_shared<CirrantNullValue>(), "null");

    // Matching is case-sensitive unless the second argument is true, so "key" misses "Key" here
    // and "KEY" finds it below.
    EXPECT_EQ(dict.objectWithKey("key"), nullptr);
    EXPECT_EQ(dict.objectWithKey("key", false), nullptr);
    EXPECT_EQ(dict.objectWithKey("KEY", true)->ToString(), "v");
    EXPECT_EQ(dict.objectWithKey(std::nullopt, true), nullptr);
    EXPECT_EQ(dict.objectWithType(Kind::Dictionary), nested);
    EXPECT_EQ(dict.objectWithType(Kind::Array), nullptr);
    EXPECT_EQ(dict.indexOfObjectWithKey("n"), 1);
    EXPECT_EQ(dict.indexOfObjectWithKey("x"), -1);
    // A stored JSON null counts as present. It is an object of its own, unlike the null pointer
    // returned for a missing key.
    EXPECT_TRUE(dict.containsKey("null"));
    EXPECT_EQ(dict.objectAtIndex(4), nullptr);
    EXPECT_EQ(dict.objectAtIndex(-1), nullptr);

    // An absent key reads as null, and that null as the defaults.
    std::shared_ptr<CirrantValue> absent = dict.cirrantValue("absent");
    EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(CirrantValue::ToInt(absent), 0);
    EXPECT_EQ(CirrantValue::ToText(absent), "");
    EXPECT_FALSE(CirrantValue::ToBool(absent));
    // NaN compares unequal even to itself, so only isnan can check this default.
    EXPECT_TRUE(std::isnan(CirrantValue::ToDouble(absent)));
    EXPECT_EQ(dict.cirrantValue("null")->Type(), Kind::Null);
    EXPECT_EQ(CirrantValue::ToText(dict.cirrantValue("null")), "null");
    // A container under the key is a type error and throws, whereas a missing key gives null.
    EXPECT_THROW(dict.cirrantValue("nested"), InvalidCastException);
}

TEST(CirrantDictionaryTest, CopiesShareTheirValues) {
    auto nested = std::make_shared<CirrantDictionary>();
    auto source = std::make_shared<CirrantDictionary>(5);
    source->addValue(nested, "nested");
    source->addValue(Text("1"), "a");

    std::shared_ptr<CirrantDictionary> copy = source->makeCopy();
    // The copy takes over the source's storage size of 5, not just room for its two entries.
    EXPECT_EQ(copy->allKeys().size(), 5u);
    EXPECT_EQ(Entries(*copy), Entries(*source));
    // Changing the nested dictionary through the copy shows up in the original, because only the
    // pointers are copied.
    std::dynamic_pointer_cast<CirrantDictionary>(copy->objectWithKey("nested"))
        ->addValue(Text("x"), "via copy");
    EXPECT_TRUE(nested->containsKey("via copy"));

    // CopyExisting replaces the entries and does not look for duplicates.
    auto target = std::make_shared<CirrantDictionary>();
    target->addValue(Text("old"), "old");
    source->addValue_unsafe(Text("2"), "a");
    target->CopyExisting(source);
    EXPECT_EQ(Entries(*target), (Entry{"nested=CirrantDictionary", "a=1", "a=2"}));
    // A null source still empties the target.
    target->CopyExisting(nullptr);
    EXPECT_EQ(target->count(), 0);
}

TEST(CirrantArrayTest, ElementsAreAddedRemovedAndFoundByIdentity) {
    CirrantArray<> list(0);
    auto a = Text("a");
    auto b = Text("b");
    auto c = Text("c");
    // Both null forms below are skipped, so three elements remain, and capacity goes from 1 to 2
    // to 4.
    list.addObject(a);
    list.addObject(nullptr);
    list.addObject(std::shared_ptr<CirrantValue>());
    list.addObject(b);
    list.addObject(c);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.capacity(), 4);

    EXPECT_EQ(list.indexOfObject(Text("b")), -1);  // equal, but another object
    EXPECT_EQ(list.indexOfObject(b), 1);
    EXPECT_TRUE(list.containsObject(c));

    // Removing slot 0 of a, b, c pulls c forward, leaving c, b; the swap then gives b, c, and the
    // set replaces c with a.
    list.removeObject(a);
    EXPECT_EQ(list.objectAtIndex(0), c);
    EXPECT_EQ(list.objectAtIndex(1), b);
    list.swapObjects(0, 1);
    EXPECT_EQ(list.cirrantValue(0), b);
    list.setObjectAtIndex(a, 1);
    EXPECT_EQ(list.objectAtIndex(1), a);
    EXPECT_EQ(list.count(), 2);
    list.removeObject(c);  // not there any more
    EXPECT_EQ(list.count(), 2);

    list.addObject(std::make_shared<CirrantArray<>>());
    EXPECT_THROW(list.cirrantValue(2), InvalidCastException);
    // Positions outside the list are refused instead of read past the storage.
    EXPECT_THROW(list.objectAtIndex(3), ArgumentException);
    EXPECT_THROW(list.removeObjectAtIndex(-1), ArgumentException);
}

TEST(CirrantArrayTest, ClearsReleaseWhatTheySay) {
    auto a = Text("a");
    CirrantArray<> list;
    list.addObject(a);
    // Only the count is reset, so the list still shares ownership of the element and keeps it
    // alive.
    list.fastClear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.array()[0], a);
    list.clear();  // nothing in use, so the stale reference stays
    EXPECT_EQ(list.array()[0], a);
    // This one wipes the slots whatever the count is, so it also drops references left by
    // fastClear.
    list.fullClear();
    EXPECT_EQ(list.array()[0], nullptr);

    // Five adds grow the default storage from 2 to 4 to 8; clear then empties the used slots
    // without shrinking it.
    for (int i = 0; i < 5; ++i) list.addObject(a);
    list.clear();
    EXPECT_EQ(list.array()[4], nullptr);
    EXPECT_EQ(list.capacity(), 8);
    // Unlike the clears, reset goes back to the starting storage of two slots.
    list.reset();
    EXPECT_EQ(list.capacity(), 2);
    EXPECT_EQ(list.array().size(), 2u);
}

// Neither Fruit nor Apple overrides its text, which is why the base class name appears in the JSON
// checked at the end.
struct Fruit : CirrantObjectBase {
    Fruit() : CirrantObjectBase(IsType::Object) {}
};
struct Apple : Fruit {};

TEST(CirrantArrayTest, TypedListRefusesOtherClasses) {
    CirrantArray<Fruit> fruits;
    fruits.addObject(std::make_shared<Apple>());
    std::shared_ptr<CirrantObjectBase> fruit = std::make_shared<Fruit>();
    // The static type is the base class, but the object really is a Fruit, so the run-time check
    // accepts it. The null on the next line is skipped without a throw.
    fruits.addObject(fruit);
    fruits.addObject(std::shared_ptr<CirrantObjectBase>());
    EXPECT_THROW(fruits.addObject(Text("not a fruit")), InvalidCastException);
    // The refused element left no trace: still the Apple and the Fruit.
    EXPECT_EQ(fruits.count(), 2);
    EXPECT_EQ(fruits[1], fruit);
    // Assigning through the indexer replaces the element in place, so the count stays at 2.
    fruits[0] = std::make_shared<Fruit>();
    EXPECT_EQ(fruits.count(), 2);
    EXPECT_EQ(fruits.ToJsonString(), "[\nCirrantObjectBase,\nCirrantObjectBase\n]");
}

}  // namespace
}  // namespace town::test
