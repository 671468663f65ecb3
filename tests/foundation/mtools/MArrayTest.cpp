/*
 * Checks a growable array in a form that holds shared pointers and in a form that holds int32_t
 * values. Names and resizedArray give the live elements, while array() shows the raw slots behind
 * them. Much depends on the gap between count and capacity: a slot past the count can still hold
 * old data, and the tests pin which calls empty it. The fixture builds new a, b and c objects for
 * each test, so checks by identity start from known pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/mtools/MArray.h"

namespace town {
namespace {

// Equality goes by name, so two separate objects can be equal. That lets the tests tell a search
// by pointer from a search by value.
struct Item {
    std::string name;
    friend bool operator==(const Item& a, const Item& b) { return a.name == b.name; }
};
using ItemPtr = std::shared_ptr<Item>;

ItemPtr Make(const std::string& name) { return std::make_shared<Item>(Item{name}); }

// Each element is dereferenced, so this relies on iteration ending at the count and not running
// into null spare slots.
std::vector<std::string> Names(const MArray<Item>& array) {
    std::vector<std::string> names;
    for (const auto& item : array) names.push_back(item->name);
    return names;
}

class MArrayTest : public ::testing::Test {
  protected:
    ItemPtr a = Make("a"), b = Make("b"), c = Make("c");
};

TEST_F(MArrayTest, NullReferencesAreRefusedButZeroIsAValue) {
    MArray<Item> refs;
    refs.addObject(nullptr);
    EXPECT_EQ(refs.count(), 0);

    // A plain value has no null form, so 0 is stored and counted like any other number.
    MArray<int32_t> ints;
    ints.addObject(0);
    EXPECT_EQ(ints.count(), 1);
    EXPECT_EQ(ints[0], 0);
}

TEST_F(MArrayTest, FullArrayDoublesAndKeepsOrder) {
    MArray<Item> array;
    array.addObject(a);
    array.addObject(b);
    EXPECT_EQ(array.capacity(), 2);
    // Count 2 has reached capacity 2, so this add doubles the storage to 4 and leaves slot 3 null.
    array.addObject(c);
    EXPECT_EQ(array.capacity(), 4);
    ASSERT_EQ(array.array().size(), 4u);
    EXPECT_EQ(array.array()[3], nullptr);
    EXPECT_EQ(Names(array), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(MArrayTest, CapacityConstructorKeepsAtLeastOneSlot) {
    EXPECT_EQ(MArray<Item>(0).capacity(), 1);
    EXPECT_EQ(MArray<Item>(-4).capacity(), 1);
    EXPECT_EQ(MArray<Item>(7).capacity(), 7);
}

TEST_F(MArrayTest, RemovalMovesTheLastElementIntoTheHole) {
    MArray<Item> array;
    for (const auto& item : {a, b, c}) array.addObject(item);
    // The last element c fills slot 0 and slot 2 is set to null, so a, b, c becomes c, b. Callers
    // can't rely on order after a removal.
    array.removeObjectAtIndex(0);
    EXPECT_EQ(Names(array), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(array.array()[2], nullptr);

    array.removeObject(Make("b"));  // an equal but different object is not removed
    EXPECT_EQ(array.count(), 2);
    array.removeObject(b);
    EXPECT_EQ(Names(array), (std::vector<std::string>{"c"}));
}

TEST_F(MArrayTest, IdentityAndEquivalenceLookups) {
    MArray<Item> array;
    array.addObject(a);
    array.addObject(b);
    // Same name as b but another object: the search by identity gives -1, the one by equivalence
    // gives 1.
    auto twin = Make("b");
    EXPECT_EQ(array.indexOfObject(b), 1);
    EXPECT_EQ(array.indexOfObject(twin), -1);
    EXPECT_FALSE(array.containsObject(twin));
    EXPECT_EQ(array.indexOfEquivelentObject(twin), 1);
    EXPECT_EQ(array.indexOfEquivelentObject(nullptr), -1);
}

TEST_F(MArrayTest, CopyHasItsOwnStorage) {
    MArray<Item> source;
    source.addObject(a);
    source.addObject(b);
    MArray<Item> copy(&source);
    // Only the slot in the source changes. The copy has slots of its own but shares the objects,
    // so its slot 0 still points to a.
    source.setObjectAtIndex(Make("x"), 0);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(copy.objectAtIndex(0), a);

    // A null source gives an empty array with the default capacity of 2.
    MArray<Item> fromNull(static_cast<const MArray<Item>*>(nullptr));
    EXPECT_EQ(fromNull.capacity(), 2);
    EXPECT_EQ(fromNull.count(), 0);
}

TEST_F(MArrayTest, ClearsDifferInWhatTheSlotsKeep) {
    MArray<Item> array(4);
    for (const auto& item : {a, b, c}) array.addObject(item);
    // Only the count drops to 0; the slots still hold their pointers and so keep the objects
    // alive.
    array.fastClear();
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.array()[0], a);

    array.addObject(c);  // slot 0 now c; slots 1, 2 still hold b, c
    // Nulls the slots below the count, here just slot 0, so b stays in slot 1 until fullClear goes
    // over the whole capacity.
    array.clear();
    EXPECT_EQ(array.array()[0], nullptr);
    EXPECT_EQ(array.array()[1], b);
    array.fullClear();
    for (const auto& slot : array.array()) EXPECT_EQ(slot, nullptr);

    MArray<int32_t> ints;
    ints.addObject(9);
    ints.clear();
    EXPECT_EQ(ints.count(), 0);
    EXPECT_EQ(ints[0], 9);  // the typed form only drops the count
}

TEST_F(MArrayTest, DirectAccessReachesEverySlotOfTheCapacityAndNoFurther) {
    MArray<int32_t> ints(4);
    ints.setObjectAtIndex(5, 3);  // beyond the count, within the capacity
    EXPECT_EQ(ints.objectAtIndex(3), 5);
    EXPECT_EQ(ints.count(), 0);
    EXPECT_THROW(ints.setObjectAtIndex(1, 4), ArgumentException);
    EXPECT_THROW(ints.objectAtIndex(-1), ArgumentException);
    EXPECT_THROW(ints[4], ArgumentException);
    EXPECT_THROW(ints.swapObjects(0, 4), ArgumentException);
    // Removal needs an element: a slot past the count would lose the last element.
    ints.addObject(1);
    // Index 1 is within the capacity but not below the count of 1, so the removal is refused and
    // the count stays.
    EXPECT_THROW(ints.removeObjectAtIndex(1), ArgumentException);
    EXPECT_EQ(ints.count(), 1);
    MArray<int32_t> empty;
    EXPECT_THROW(empty.removeObjectAtIndex(0), ArgumentException);
}

TEST_F(MArrayTest, ResizedArrayHoldsExactlyTheElements) {
    MArray<int32_t> ints;
    for (int32_t v : {4, 5, 6}) ints.addObject(v);
    // The storage has grown to 4 slots by now, but the result has 3 entries.
    EXPECT_EQ(ints.resizedArray(), (std::vector<int32_t>{4, 5, 6}));
}

// Two elements can only swap, whatever the seed. Three have just two orders in which none keeps
// its place, so both are accepted for each seed and both must turn up over the 64 seeds.
TEST_F(MArrayTest, RandomizeNeverLeavesAnElementInPlace) {
    std::set<std::vector<int32_t>> seen;
    for (uint64_t seed = 1; seed <= 64; ++seed) {
        platform::Random random(seed);
        MArray<int32_t> two;
        two.addObject(1);
        two.addObject(2);
        two.randomize(random);
        EXPECT_EQ(two.resizedArray(), (std::vector<int32_t>{2, 1})) << seed;

        MArray<int32_t> three;
        for (int32_t v : {1, 2, 3}) three.addObject(v);
        three.randomize(random);
        auto order = three.resizedArray();
        EXPECT_TRUE(order == (std::vector<int32_t>{2, 3, 1}) ||
                    order == (std::vector<int32_t>{3, 1, 2}))
            << seed;
        seen.insert(order);
    }
    EXPECT_EQ(seen.size(), 2u);  // both rotations occur
}

TEST_F(MArrayTest, MovedFromArrayIsEmptyAndUsable) {
    MArray<Item> source;
    source.addObject(a);
    MArray<Item> target(std::move(source));
    EXPECT_EQ(target.count(), 1);
    EXPECT_EQ(source.count(), 0);  // NOLINT(bugprone-use-after-move)
    // The moved-from array must still find a slot for this add; doubling a capacity of zero would
    // give none.
    source.addObject(b);
    EXPECT_EQ(source.objectAtIndex(0), b);
}

}  // namespace
}  // namespace town
