/*
 * Checks MList, a doubly linked list that is either open or, when constructed with true, a closed
 * ring. The two kinds share the push, pop and insert calls but differ in how an index or offset
 * past the last node is treated: an open list stops at its end and a ring goes round again. The
 * tests therefore run similar sequences on both kinds, and also check that the ends and links stay
 * right after pops and that held data is released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/mtools/MList.h"

namespace town {
namespace {

struct Job {
    std::string name;
};

std::shared_ptr<Job> Make(const char* name) { return std::make_shared<Job>(Job{name}); }

class MListTest : public ::testing::Test {
  protected:
    // Pushing at the back keeps the order of the values, so the first one listed is the front
    // node.
    static void Fill(MList<int>& list, std::initializer_list<int> values) {
        for (int v : values) list.PushBack(v);
    }
    // Pops everything from the back, giving the list in reverse, to check the prev links too.
    static std::vector<int> DrainBackwards(MList<int>& list) {
        // Each popped value goes in at the front of the result, so a sound list comes out in its
        // original order.
        std::vector<int> out;
        while (list.count() > 0) out.insert(out.begin(), list.PopBack());
        return out;
    }
};

TEST_F(MListTest, InsertPlacesAfterTheNodeReached) {
    // Non-circular (1, 2); 9 inserted at each offset.
    struct Case {
        // Offset 0 inserts after the first node, and -1 before it. In (1, 2), offset 1 reaches the
        // last node, and 2 or 5 stop there as well.
        int32_t offset;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, {1, 9, 2}}, {-1, {9, 1, 2}}, {1, {1, 2, 9}}, {2, {1, 2, 9}}, {5, {1, 2, 9}},
    };
    for (const auto& c : cases) {
        MList<int> list;
        Fill(list, {1, 2});
        list.Insert(9, c.offset);
        // The back is read before draining, which empties the list.
        EXPECT_EQ(list.GetBack(), c.expected.back()) << c.offset;
        EXPECT_EQ(DrainBackwards(list), c.expected) << c.offset;
    }
}

TEST_F(MListTest, InsertIntoRingStepsRoundIt) {
    struct Case {
        // From node 1, offset 2 steps to 2 and back to 1, so 9 lands between them; offset 3 ends
        // on 2, so 9 goes last. A negative offset takes no step and acts as 0, unlike in an open
        // list.
        int32_t offset;
        std::vector<int> expected;  // from the first node
    };
    const Case cases[] = {
        {-3, {1, 9, 2}}, {0, {1, 9, 2}}, {1, {1, 2, 9}}, {2, {1, 9, 2}}, {3, {1, 2, 9}},
    };
    for (const auto& c : cases) {
        MList<int> ring(true);
        Fill(ring, {1, 2});
        ring.Insert(9, c.offset);
        ASSERT_EQ(ring.count(), 3);
        std::vector<int> order;
        for (int32_t i = 0; i < 3; ++i) order.push_back(ring.ObjectAtIndex(i));
        EXPECT_EQ(order, c.expected) << c.offset;
        EXPECT_EQ(ring.ObjectAtIndex(3), 1) << c.offset;  // the ring is closed
        EXPECT_EQ(ring.GetBack(), c.expected.back()) << c.offset;
    }
}

TEST_F(MListTest, InsertIgnoresNullAndFillsAnEmptyList) {
    MList<Job> texts;
    texts.Insert(nullptr, 0);
    EXPECT_EQ(texts.count(), 0);
    // An empty list has no node to step from, so the offset has no effect and the value becomes
    // the only node.
    texts.Insert(Make("a"), 7);
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(texts.GetFront()->name, "a");
    // Push keeps null data.
    texts.PushBack(nullptr);
    EXPECT_EQ(texts.count(), 2);
    EXPECT_EQ(texts.GetBack(), nullptr);
}

TEST_F(MListTest, ObjectAtIndexClampsOpenListsAndWrapsRings) {
    MList<int> open;
    MList<int> ring(true);
    Fill(open, {1, 2});
    Fill(ring, {1, 2});
    // Index 3 gives 2 in both kinds for different reasons: the open list stops at its last node,
    // while the ring goes 1, 2, 1, 2.
    EXPECT_EQ(open.ObjectAtIndex(3), 2);
    EXPECT_EQ(ring.ObjectAtIndex(3), 2);
    // A negative index gives the first node in both kinds; the ring does not count backwards.
    EXPECT_EQ(open.ObjectAtIndex(-5), 1);
    EXPECT_EQ(ring.ObjectAtIndex(-5), 1);
    EXPECT_EQ(ring.ObjectAtIndex(4), 1);

    MList<Job> empty;
    // For a class type an empty list answers with null, and popping from it is allowed.
    EXPECT_EQ(empty.ObjectAtIndex(0), nullptr);
    EXPECT_EQ(empty.GetFront(), nullptr);
    EXPECT_EQ(empty.PopFront(), nullptr);
    EXPECT_EQ(empty.PopBack(), nullptr);
}

TEST_F(MListTest, QueueUseFromBackToFront) {
    MList<int> queue;
    Fill(queue, {1, 2, 3});
    queue.PushFront(0);
    std::vector<int> popped;
    while (queue.count() > 0) popped.push_back(queue.PopFront());
    EXPECT_EQ(popped, (std::vector<int>{0, 1, 2, 3}));
    // Draining must reset both ends, because this push has to make one node that is front and back
    // at once.
    queue.PushBack(4);
    EXPECT_EQ(queue.GetFront(), 4);
    EXPECT_EQ(queue.GetBack(), 4);
}

TEST_F(MListTest, PoppingTheOnlyNodeOfARingEmptiesIt) {
    MList<Job> ring(true);
    ring.PushBack(Make("a"));
    EXPECT_EQ(ring.PopFront()->name, "a");
    EXPECT_EQ(ring.count(), 0);
    EXPECT_EQ(ring.GetFront(), nullptr);
    ring.PushBack(Make("b"));
    EXPECT_EQ(ring.count(), 1);
    EXPECT_EQ(ring.ObjectAtIndex(1)->name, "b");  // one-node ring: next is itself
    EXPECT_EQ(ring.GetFront(), ring.GetBack());
}

TEST_F(MListTest, RingStaysClosedAfterPops) {
    MList<int> ring(true);
    Fill(ring, {1, 2, 3, 4});
    ring.PushFront(0);
    EXPECT_EQ(ring.PopFront(), 0);
    EXPECT_EQ(ring.PopBack(), 4);
    EXPECT_EQ(ring.ObjectAtIndex(3), 1);  // 1, 2, 3, then round to 1
    // The pops leave 1, 2, 3, so index 5 goes once round and stops at 3.
    EXPECT_EQ(ring.ObjectAtIndex(5), 3);
}

TEST_F(MListTest, ReleasesDataOnPopAndDestruction) {
    auto tracked = Make("t");
    {
        MList<Job> ring(true);
        ring.PushBack(tracked);
        ring.PushBack(tracked);
        // One count is the local pointer and two are the nodes, since the same object may be
        // stored twice.
        EXPECT_EQ(tracked.use_count(), 3);
        ring.PopBack();
        EXPECT_EQ(tracked.use_count(), 2);
    }
    // Destroying the ring released the node still in it, although a ring has no null link to mark
    // its end.
    EXPECT_EQ(tracked.use_count(), 1);
}

}  // namespace
}  // namespace town
