/*
 * Exercises the axis-aligned box as plain value arithmetic, with no world or engine behind it.
 * Boxes are built as (xmin, xmax, ymin, ymax), and the cases check overlap, containment, crossing
 * by a segment, union, offset and text. Edges are the recurring question: box against box and
 * segment against box leave them out, while point containment takes them in. The overlap and
 * segment tables run with their arguments in both orders, so the answer may not depend on which
 * comes first.
 */
#include <gtest/gtest.h>

#include "world/grid/AlignedBox.h"

namespace town {
namespace {

using platform::Vector2;

// The four different numbers pin the argument order: (1, 4, 2, 7) is 3 wide and 5 high, while
// reading it as two corner points would give 1 and 3.
TEST(AlignedBoxTest, SizeAndDefaults) {
    AlignedBox empty;
    EXPECT_EQ(empty.xmin, 0.0f);
    EXPECT_EQ(empty.ymax, 0.0f);
    AlignedBox box(1, 4, 2, 7);
    EXPECT_EQ(box.Width(), 3.0f);
    EXPECT_EQ(box.Height(), 5.0f);
}

TEST(AlignedBoxTest, BoxesThatOnlyTouchDoNotIntersect) {
    AlignedBox box(0, 10, 0, 10);
    struct Case {
        AlignedBox other;
        bool intersects;
    };
    const Case cases[] = {
        {{10, 20, 0, 10}, false},                         // shares the right edge
        {{0, 10, -5, 0}, false},                          // shares the bottom edge
        {{10, 20, 10, 20}, false},                        // shares a corner
        {{0, 10, 0, 10}, true},                           // the same coordinates
        {{9, 20, 9, 20}, true},    {{2, 3, 2, 3}, true},  // inside
        {{11, 12, 0, 10}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlignedBox::Intersects(box, c.other), c.intersects) << c.other.ToString();
        EXPECT_EQ(AlignedBox::Intersects(c.other, box), c.intersects) << c.other.ToString();
    }
}

TEST(AlignedBoxTest, BoxContainmentIsStrictPointContainmentIsNot) {
    AlignedBox box(0, 10, 0, 10);
    EXPECT_FALSE(AlignedBox::Contains(box, box));
    EXPECT_FALSE(AlignedBox::Contains(box, AlignedBox(0, 5, 2, 5)));   // touches the left edge
    EXPECT_FALSE(AlignedBox::Contains(box, AlignedBox(2, 5, 2, 10)));  // touches the top edge
    EXPECT_TRUE(AlignedBox::Contains(box, AlignedBox(1, 9, 1, 9)));
    EXPECT_FALSE(AlignedBox::Contains(AlignedBox(1, 9, 1, 9), box));

    EXPECT_TRUE(box.Contains(0, 5));    // on an edge
    EXPECT_TRUE(box.Contains(10, 10));  // on a corner
    EXPECT_TRUE(box.Contains(5, 5));
    EXPECT_FALSE(box.Contains(10.5f, 5));
    EXPECT_FALSE(box.Contains(5, -0.1f));
}

// A segment must enter the interior to count. The one past a corner keeps x + y = 7 and cuts the
// box at (0, 7) and (7, 0). The one missing a corner keeps x + y = 21, just beyond the 20 of
// corner (10, 10).
TEST(AlignedBoxTest, SegmentTest) {
    AlignedBox box(0, 10, 0, 10);
    struct Case {
        const char* what;
        Vector2 first, second;
        bool intersects;
    };
    const Case cases[] = {
        {"both points the same, inside", {5, 5}, {5, 5}, false},
        {"both points the same, outside", {20, 5}, {20, 5}, false},
        {"along the left edge", {0, 0}, {0, 10}, false},
        {"along the top edge, beyond it", {-5, 10}, {15, 10}, false},
        {"touching a corner only", {-5, 5}, {5, 15}, false},
        {"through, both ends outside", {-5, 5}, {15, 5}, true},
        {"diagonal through", {-5, -5}, {15, 15}, true},
        {"one end inside", {5, 5}, {25, 5}, true},
        {"wholly inside", {2, 2}, {8, 8}, true},
        {"beside the box", {-5, -5}, {-1, 20}, false},
        {"short of the box on its line", {-10, 5}, {-1, 5}, false},
        {"past a corner", {-5, 12}, {12, -5}, true},
        {"missing a corner", {-5, 26}, {26, -5}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlignedBox::Intersects(box, c.first, c.second), c.intersects) << c.what;
        EXPECT_EQ(AlignedBox::Intersects(box, c.second, c.first), c.intersects)
            << c.what << " (reversed)";
    }
}

// The sign of the cross product decides: the three pairs give 1, 0 and -1, and zero counts as
// left.
TEST(AlignedBoxTest, LeftIncludesAlong) {
    EXPECT_TRUE(AlignedBox::Left(Vector2(1, 0), Vector2(0, 1)));
    EXPECT_TRUE(AlignedBox::Left(Vector2(1, 0), Vector2(2, 0)));
    EXPECT_FALSE(AlignedBox::Left(Vector2(1, 0), Vector2(0, -1)));
}

// The union takes the lower minimum and the higher maximum on each axis, so x runs from min(0, -1)
// to max(2, 1).
TEST(AlignedBoxTest, UnionOffsetAndText) {
    AlignedBox a(0, 2, 0, 2), b(-1, 1, 1, 5);
    AlignedBox u = AlignedBox::Union(a, b);
    EXPECT_EQ(u.Describe(), "[-1, 2, 0, 5]");
    AlignedBox moved = a.OffsetByVector(Vector2(2.5f, -1));
    EXPECT_EQ(moved.ToString(), "AlignedBox: [2.5, 4.5, -1, 1]");
    EXPECT_EQ(a.Describe(), "[0, 2, 0, 2]");  // unchanged
    EXPECT_EQ(AlignedBox(0.1f, 1, 0, 1).Describe(), "[0.1, 1, 0, 1]");
}

}  // namespace
}  // namespace town
