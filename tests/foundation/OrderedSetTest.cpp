/*
 * Exercises OrderedSet as a set that remembers the order in which items came in. Items() copies
 * the set out through its iterators, so that tests can compare the order with a plain vector. The
 * cases follow items through adding, removing and adding again, then cover copying out, a custom
 * hash and equality, and copies and moves of the set itself.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/OrderedSet.h"

namespace town {
namespace {

std::vector<uint32_t> Items(const OrderedSet<uint32_t>& set) {
    return std::vector<uint32_t>(set.begin(), set.end());
}

TEST(OrderedSetTest, KeepsInsertionOrderAndFirstPlaces) {
    OrderedSet<uint32_t> set;
    EXPECT_TRUE(set.Add(3));
    EXPECT_TRUE(set.Add(1));
    EXPECT_TRUE(set.Add(2));
    EXPECT_FALSE(set.Add(1));
    EXPECT_EQ(Items(set), (std::vector<uint32_t>{3, 1, 2}));
    EXPECT_EQ(set.Count(), 3);

    EXPECT_TRUE(set.Remove(1));
    EXPECT_FALSE(set.Remove(1));
    EXPECT_FALSE(set.Contains(1));
    // Removal forgets the old place, so 1 comes back at the end; the duplicate Add above, in
    // contrast, left it in the middle.
    EXPECT_TRUE(set.Add(1));
    EXPECT_EQ(Items(set), (std::vector<uint32_t>{3, 2, 1}));
    EXPECT_EQ(set.Last(), 1u);
    EXPECT_FALSE(set.IsReadOnly());
}

TEST(OrderedSetTest, LastFollowsRemovalsAndFailsWhenEmpty) {
    OrderedSet<uint32_t> set;
    EXPECT_THROW(set.Last(), InvalidOperationException);
    set.Add(7);
    set.Add(8);
    set.Remove(8);
    EXPECT_EQ(set.Last(), 7u);
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_FALSE(set.Contains(7));
    EXPECT_THROW(set.Last(), InvalidOperationException);
}

TEST(OrderedSetTest, CopyToNeedsRoomForEveryItem) {
    OrderedSet<uint32_t> set;
    for (uint32_t v : {5u, 6u}) set.Add(v);
    std::vector<uint32_t> target(4, 0);
    set.CopyTo(target, 2);
    EXPECT_EQ(target, (std::vector<uint32_t>{0, 0, 5, 6}));

    std::vector<uint32_t> untouched(4, 9);
    // With two items and four slots, index 3 leaves room for one, 5 is past the end and -1 before
    // the start. The room is checked before writing, so the 9s survive.
    EXPECT_THROW(set.CopyTo(untouched, 3), ArgumentException);
    EXPECT_THROW(set.CopyTo(untouched, 5), ArgumentException);
    EXPECT_THROW(set.CopyTo(untouched, -1), ArgumentException);
    EXPECT_EQ(untouched, (std::vector<uint32_t>(4, 9)));
}

struct CaseBlindHash {
    size_t operator()(const std::string& s) const {
        std::string lower;
        // The cast matters: std::tolower is undefined for negative values other than EOF, which a
        // plain char may hold.
        for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return std::hash<std::string>()(lower);
    }
};
struct CaseBlindEqual {
    bool operator()(const std::string& a, const std::string& b) const {
        return CaseBlindHash()(a) == CaseBlindHash()(b) && a.size() == b.size();
    }
};

TEST(OrderedSetTest, UsesTheGivenEquality) {
    OrderedSet<std::string, CaseBlindHash, CaseBlindEqual> set{CaseBlindHash(), CaseBlindEqual()};
    EXPECT_TRUE(set.Add("Farm"));
    EXPECT_FALSE(set.Add("FARM"));
    EXPECT_TRUE(set.Contains("farm"));
    EXPECT_EQ(set.Last(), "Farm");
}

TEST(OrderedSetTest, CopiesAreIndependent) {
    OrderedSet<uint32_t> set;
    set.Add(1);
    set.Add(2);
    OrderedSet<uint32_t> copy = set;
    set.Remove(1);
    copy.Add(3);
    EXPECT_EQ(Items(set), (std::vector<uint32_t>{2}));
    EXPECT_EQ(Items(copy), (std::vector<uint32_t>{1, 2, 3}));
    // Removing through the copy must use the copy's own lookup data; entries still tied to the
    // source could fail here or after the move.
    EXPECT_TRUE(copy.Remove(2));
    OrderedSet<uint32_t> moved = std::move(copy);
    EXPECT_TRUE(moved.Remove(1));
    EXPECT_EQ(Items(moved), (std::vector<uint32_t>{3}));
}

}  // namespace
}  // namespace town
