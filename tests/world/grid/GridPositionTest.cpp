/*
 * Checks GridPosition as a plain value type: row-first construction, arithmetic, equality, bounds,
 * clamping, text and hashing, with no state shared between tests.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "world/grid/GridPosition.h"

namespace town {
namespace {

TEST(GridPositionTest, XIsTheColumnAndYTheRow) {
    // The constructor takes the row first, the reverse of x, y order; the unequal values 2 and 5
    // make a swap show.
    GridPosition p(2, 5);
    EXPECT_EQ(p.X(), 5);
    EXPECT_EQ(p.Y(), 2);
    EXPECT_EQ(p.ToVector2().x, 5.0f);
    EXPECT_EQ(p.ToVector2().y, 2.0f);
    p.X(7);
    p.Y(1);
    EXPECT_EQ(p.col, 7);
    EXPECT_EQ(p.row, 1);
}

TEST(GridPositionTest, ArithmeticMakesNewCells) {
    GridPosition a(3, 4), b(1, 6);
    EXPECT_EQ(a + b, GridPosition(4, 10));
    // Results are not clamped to a grid: column 4 - 6 stays -2.
    EXPECT_EQ(a - b, GridPosition(2, -2));
    EXPECT_EQ(a, GridPosition(3, 4));
}

TEST(GridPositionTest, EqualityOfCellsAndMissingCells) {
    GridPosition a(1, 2), twin(1, 2), other(2, 1);
    EXPECT_TRUE(a == twin);
    EXPECT_FALSE(a != twin);
    EXPECT_TRUE(a != other);
    EXPECT_TRUE(GridPosition::Equals(&a, &twin));
    EXPECT_FALSE(GridPosition::Equals(&a, nullptr));
    EXPECT_FALSE(GridPosition::Equals(nullptr, &a));
    // Two nulls count as equal, while a null on one side only does not.
    EXPECT_TRUE(GridPosition::Equals(nullptr, nullptr));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_TRUE(a.Equals(&twin));
    EXPECT_FALSE(a.Equals(other));
}

TEST(GridPositionTest, WithinIncludesAllBounds) {
    GridPosition min(0, 0), max(4, 4);
    EXPECT_TRUE(GridPosition(0, 4).Within(min, max));
    EXPECT_TRUE(GridPosition(4, 0).Within(min, max));
    // One part out of range is enough: here row 5 exceeds 4, next column -1 is below 0.
    EXPECT_FALSE(GridPosition(5, 0).Within(min, max));
    EXPECT_FALSE(GridPosition(0, -1).Within(min, max));
}

TEST(GridPositionTest, MakeValidClampsEachPart) {
    struct Case {
        GridPosition in, out;
    };
    const Case cases[] = {
        {{-3, 12}, {0, 9}},
        {{12, -3}, {9, 0}},
        {{4, 9}, {4, 9}},
    };
    for (const auto& c : cases) {
        GridPosition p = c.in;
        // The arguments are the highest valid indexes, not sizes, so 12 becomes 9 and 9 stays.
        p.MakeValid(9, 9);
        EXPECT_EQ(p, c.out) << c.in.ToString();
    }
}

TEST(GridPositionTest, TextAndHash) {
    EXPECT_EQ(GridPosition(-2, 15).ToString(), "(-2, 15)");
    // The expected values follow 31 * row + col + 16337, so (1, 0) gives 16368; INT32_MAX in both
    // parts wraps to 16305.
    EXPECT_EQ(GridPosition(0, 0).GetHashCode(), 16337);
    EXPECT_EQ(GridPosition(1, 0).GetHashCode(), 16368);
    EXPECT_EQ(GridPosition(0, 1).GetHashCode(), 16338);
    // Wrapping, not overflowing.
    EXPECT_EQ(GridPosition(INT32_MAX, INT32_MAX).GetHashCode(),
              static_cast<int32_t>(31u * 0x7fffffffu + 0x7fffffffu + 16337u));
    // The repeated {1, 2} collapses only if hash and equality agree.
    std::unordered_set<GridPosition> cells = {{1, 2}, {1, 2}, {2, 1}};
    EXPECT_EQ(cells.size(), 2u);
}

}  // namespace
}  // namespace town
