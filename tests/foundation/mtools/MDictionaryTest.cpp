/*
 * Checks MDictionary as two parallel arrays, one of keys and one of values, in which a pair shares
 * one index. The tests add, replace, remove and clear pairs, then read back both the lookups and
 * the arrays, since a key and its value must stay at the same index. Later tests build
 * dictionaries from existing arrays, from nullable texts and from a flat list of alternating keys
 * and values, and check which inputs are refused, skipped or give an empty result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/mtools/MDictionary.h"

namespace town {
namespace {

struct Event {
    int id;
};
using EventPtr = std::shared_ptr<Event>;

// Each call gives a distinct object, so comparing pointers shows which of several values was
// stored. Where the pointer is not kept, the id tells them apart.
EventPtr Make(int id) { return std::make_shared<Event>(Event{id}); }

// Copies the keys in storage order, which is insertion order only until a removal reorders the
// pairs.
std::vector<std::string> Keys(const MDictionary<Event>& d) {
    std::vector<std::string> keys;
    for (const auto& key : *d.allKeys()) keys.push_back(key);
    return keys;
}

TEST(MDictionaryTest, AddKeepsTheFirstValueAndSetReplacesInPlace) {
    MDictionary<Event> d;
    auto first = Make(1);
    d.addValue(first, "k");
    d.addValue(Make(2), "other");
    // "k" is already present, so this value is dropped and the lookup still gives the first one.
    d.addValue(Make(3), "k");
    EXPECT_EQ(d.objectWithKey("k"), first);
    auto replacement = Make(4);
    d.setValue(replacement, "k");
    EXPECT_EQ(d.objectWithKey("k"), replacement);
    EXPECT_EQ(d.indexOfObjectWithKey("k"), 0);
    d.setValue(Make(5), "new");
    EXPECT_EQ(Keys(d), (std::vector<std::string>{"k", "other", "new"}));
}

TEST(MDictionaryTest, NullKeysAndValuesAreNeverStored) {
    MDictionary<Event> d;
    d.addValue(nullptr, "k");
    d.addValue(Make(1), std::nullopt);
    // The unchecked add still turns away a null value.
    d.addValue_unsafe(nullptr, "k");
    d.setValue(Make(1), std::nullopt);
    d.setValue(nullptr, "k");
    EXPECT_EQ(d.count(), 0);
    // The values array is checked too: a value stored without its key would put every later pair
    // out of step.
    EXPECT_EQ(d.allValues()->count(), 0);
}

TEST(MDictionaryTest, UnsafeAddAllowsRepeatedKeysAndLookupsFindTheFirst) {
    MDictionary<Event> d;
    auto first = Make(1);
    d.addValue_unsafe(first, "k");
    d.addValue_unsafe(Make(2), "k");
    EXPECT_EQ(d.count(), 2);
    EXPECT_EQ(d.objectWithKey("k"), first);
    // One call takes out one pair. The second "k" then becomes the first match, so the key is
    // still found.
    d.removeObjectWithKey("k");
    EXPECT_EQ(d.objectWithKey("k")->id, 2);
}

TEST(MDictionaryTest, RemovalMovesTheLastPairIntoTheHole) {
    MDictionary<Event> d;
    d.addValue(Make(1), "k1");
    d.addValue(Make(2), "k2");
    d.addValue(Make(3), "k3");
    d.removeObjectWithKey("k1");
    // "k1" leaves a hole at index 0 and the last pair, "k3", fills it, while "k2" stays at 1. An
    // index kept from before a removal may therefore name another pair afterwards.
    EXPECT_EQ(Keys(d), (std::vector<std::string>{"k3", "k2"}));
    EXPECT_EQ(d.indexOfObjectWithKey("k3"), 0);
    EXPECT_EQ(d.objectAtIndex(0)->id, 3);  // values moved with their keys
    EXPECT_FALSE(d.containsKey("k1"));
    d.removeObjectWithKey("absent");
    EXPECT_EQ(d.count(), 2);
}

TEST(MDictionaryTest, ObjectAtIndexOutsideTheCountIsNull) {
    MDictionary<Event> d(1);
    d.addValue(Make(1), "a");
    EXPECT_EQ(d.objectAtIndex(-1), nullptr);
    // With one pair the count is 1, so this is the first index past the end.
    EXPECT_EQ(d.objectAtIndex(d.count()), nullptr);
    EXPECT_EQ(d.objectWithKey("missing"), nullptr);
    EXPECT_EQ(d.indexOfObjectWithKey("missing"), -1);
}

TEST(MDictionaryTest, KeysCompareCaseSensitively) {
    MDictionary<Event> d;
    d.addValue(Make(1), "Key");
    EXPECT_FALSE(d.containsKey("key"));
}

TEST(MDictionaryTest, ArraysAreSharedNotCopied) {
    auto keys = std::make_shared<MArray<std::string>>();
    auto values = std::make_shared<MArray<Event>>();
    keys->addObject("a");
    values->addObject(Make(1));
    {
        MDictionary<Event> d(keys, values);
        EXPECT_EQ(d.allKeys(), keys);
        // An add through the dictionary shows in the caller's own array, which grows from one key
        // to two.
        d.addValue(Make(2), "b");
        EXPECT_EQ(keys->count(), 2);
    }
    EXPECT_EQ(keys->count(), 0);  // destroying the dictionary cleared its arrays
    EXPECT_EQ(values->count(), 0);

    // Null for both arrays is accepted and gives the dictionary arrays of its own. Null for one of
    // them is a mismatch when the other holds something, as the next test shows.
    MDictionary<Event> fresh(nullptr, nullptr);
    EXPECT_EQ(fresh.allKeys()->capacity(), 2);
}

TEST(MDictionaryTest, ArraysThatDoNotPairUpAreRefused) {
    auto keys = std::make_shared<MArray<std::string>>();
    keys->addObject("a");
    EXPECT_THROW(MDictionary<Event>(keys, nullptr), ArgumentException);
    // A null text among the keys would shift every later pair.
    auto values = std::make_shared<MArray<Event>>();
    values->addObject(Make(1));
    values->addObject(Make(2));
    // Dropping the null leaves one key for two values, so the counts differ and the constructor
    // throws.
    EXPECT_THROW(MDictionary<Event>({"a", std::nullopt}, values), ArgumentException);
}

TEST(MDictionaryTest, TextArrayConstructorKeepsTheNonNullTexts) {
    auto values = std::make_shared<MArray<Event>>();
    values->addObject(Make(1));
    values->addObject(Make(2));
    // The counts are compared after the null is dropped: two texts for two values. The capacity
    // still comes from all three entries given.
    MDictionary<Event> d({"a", std::nullopt, "b"}, values);
    EXPECT_EQ(d.allKeys()->capacity(), 3);
    EXPECT_EQ(Keys(d), (std::vector<std::string>{"a", "b"}));
    // "b" stands third in the input but is the second key kept, so it pairs with the second value.
    EXPECT_EQ(d.objectWithKey("b")->id, 2);
}

TEST(MDictionaryTest, CreatePairsConsecutiveTexts) {
    // The third pair repeats "k1", so "v3" is dropped and two pairs remain.
    const std::vector<std::optional<std::string>> flat = {"k1", "v1", "k2", "v2", "k1", "v3"};
    auto d = MDictionary<std::string>::Create(&flat);
    EXPECT_EQ(d->count(), 2);
    EXPECT_EQ(d->objectWithKey("k1"), "v1");
    EXPECT_EQ(d->objectWithKey("k2"), "v2");

    const std::vector<std::optional<std::string>> odd = {"k1", "v1", "k2"};
    // An odd number of texts gives an empty dictionary; even the complete pair "k1", "v1" is not
    // kept.
    EXPECT_EQ(MDictionary<std::string>::Create(&odd)->count(), 0);
    EXPECT_EQ(MDictionary<std::string>::Create(nullptr)->count(), 0);

    // The pairs are (null, "v"), ("k", null) and ("k3", "v3"). A null on either side skips that
    // pair alone, and the pairing of the later texts does not shift.
    const std::vector<std::optional<std::string>> holes = {std::nullopt, "v",  "k",
                                                           std::nullopt, "k3", "v3"};
    auto partial = MDictionary<std::string>::Create(&holes);
    EXPECT_EQ(partial->count(), 1);
    EXPECT_EQ(partial->objectWithKey("k3"), "v3");
}

TEST(MDictionaryTest, ClearEmptiesBothArrays) {
    MDictionary<Event> d;
    d.addValue(Make(1), "a");
    d.clear();
    EXPECT_EQ(d.count(), 0);
    EXPECT_EQ(d.allValues()->count(), 0);
    // Reads the backing storage beyond the count: clearing must also null the slot, or the array
    // would keep the event alive.
    EXPECT_EQ(d.allValues()->array()[0], nullptr);
}

}  // namespace
}  // namespace town
