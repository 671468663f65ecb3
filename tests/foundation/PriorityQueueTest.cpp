/*
 * Checks with ints that popping goes from greatest to least, that popping an empty or a cleared
 * queue throws, and that a search without a match gives the element type's default.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/Exception.h"
#include "foundation/PriorityQueue.h"

namespace town {
namespace {

TEST(PriorityQueueTest, PopsGreatestFirst) {
    PriorityQueue<int> queue;
    for (int v : {5, 1, 3}) queue.Push(v);
    // All three values are odd, yet the search answers 1, not the 5 that Pop gives first. The
    // count of 3 afterwards shows it removes nothing.
    EXPECT_EQ(queue.Find([](const int& v) { return v % 2 == 1; }), 1);
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.Pop(), 5);
    EXPECT_EQ(queue.Pop(), 3);
    EXPECT_EQ(queue.Pop(), 1);
    EXPECT_TRUE(queue.Empty());
}

TEST(PriorityQueueTest, PopOnEmptyFails) {
    PriorityQueue<int> queue;
    EXPECT_THROW(queue.Pop(), InvalidOperationException);
    queue.Push(2);
    queue.Clear();
    EXPECT_THROW(queue.Pop(), InvalidOperationException);
}

TEST(PriorityQueueTest, FindWithoutMatchGivesTheDefault) {
    PriorityQueue<int> numbers;
    numbers.Push(4);
    EXPECT_EQ(numbers.Find([](const int& v) { return v > 10; }), 0);

    PriorityQueue<std::shared_ptr<int>> references;
    references.Push(std::make_shared<int>(1));
    EXPECT_EQ(references.Find([](const std::shared_ptr<int>&) { return false; }), nullptr);
}

}  // namespace
}  // namespace town
