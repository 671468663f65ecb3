/*
 * Checks how MVPool moves items between two places: the pool of idle items and the active set of
 * items handed out. Create takes from the pool or, when that is empty, from an allocator, while
 * Release and Clear bring items back and Purge empties both places. The widgets carry running ids,
 * which show which item moved and in what order.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/MVPool.h"

namespace town {
namespace {

struct Widget {
    int id;
};
using WidgetPtr = std::shared_ptr<Widget>;
using Pool = MVPool<WidgetPtr>;

// Makes numbered widgets and counts the deactivations each one received.
class MVPoolTest : public ::testing::Test {
  protected:
    // The lambda reads made through this, so made may be declared below it: nothing calls alloc
    // until a test body runs, when the counter is already 0. The first widget therefore gets id 0.
    Pool::Alloc alloc = [this] { return std::make_shared<Widget>(Widget{made++}); };
    // A missing id starts at 0 in the map, so comparing the whole map with the expected one
    // catches both a skipped item and one passed twice.
    Pool::Deactivate count = [this](const WidgetPtr& w) { ++deactivated[w->id]; };
    int made = 0;
    std::map<int, int> deactivated;
};

TEST_F(MVPoolTest, CreatePoolMakesItemsHandedOutLastFirst) {
    auto pool = Pool::CreatePool(2, alloc);
    EXPECT_EQ(pool->SizeOfPool(), 2);
    EXPECT_EQ(pool->Create()->id, 1);
    EXPECT_EQ(pool->Create()->id, 0);
    EXPECT_EQ(pool->SizeOfPool(), 0);
    EXPECT_EQ(pool->ActiveSet().Count(), 2);
    try {
        pool->Create();
        FAIL() << "expected a failure";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "MVPool.Create(): Pool is empty and no alloc is provided.");
    }
    EXPECT_EQ(pool->ActiveSet().Count(), 2);
    EXPECT_EQ(pool->Create(alloc)->id, 2);  // an empty pool grows through the allocator
    EXPECT_EQ(pool->AllocateToPool(alloc), 1);
}

TEST_F(MVPoolTest, ReleaseTakesBackOnlyItsOwnItems) {
    Pool pool;
    auto a = pool.Create(alloc);
    auto stranger = alloc();
    // The same allocator made this widget, but the pool did not hand it out, so it is refused and
    // the pool's size stays 0.
    EXPECT_FALSE(pool.Release(stranger));
    EXPECT_EQ(pool.SizeOfPool(), 0);
    EXPECT_TRUE(pool.Release(a));
    EXPECT_FALSE(pool.Release(a));  // only once
    EXPECT_EQ(pool.SizeOfPool(), 1);
    EXPECT_EQ(pool.Create(), a);
}

TEST_F(MVPoolTest, ClearWalksItemsInHandingOutOrder) {
    Pool pool;
    std::vector<WidgetPtr> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool.Create(alloc));
    std::vector<int> order;
    pool.Clear([&](const WidgetPtr& w) { order.push_back(w->id); });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pool.SizeOfPool(), 3);
    EXPECT_EQ(pool.ActiveSet().Count(), 0);

    // One item has to go out again, because the first Clear left the active set empty.
    pool.Create();
    pool.Clear();  // without a callback
    EXPECT_EQ(pool.SizeOfPool(), 3);
}

TEST_F(MVPoolTest, PurgePassesEveryKnownItemOnce) {
    Pool pool;
    auto a = pool.Create(alloc);
    auto b = pool.Create(alloc);
    // With a idle and b still out, Purge has to visit both places to reach them.
    pool.Release(a);
    pool.Purge(count);
    EXPECT_EQ(deactivated, (std::map<int, int>{{0, 1}, {1, 1}}));
    EXPECT_EQ(pool.SizeOfPool(), 0);
    EXPECT_EQ(pool.ActiveSet().Count(), 0);
}

TEST_F(MVPoolTest, FailingCallbackLeavesEveryItemInExactlyOnePlace) {
    Pool pool;
    std::vector<WidgetPtr> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool.Create(alloc));
    // The callback runs before an item moves back, so throwing for id 1 leaves that item active.
    auto failOnSecond = [](const WidgetPtr& w) {
        if (w->id == 1) throw InvalidOperationException("reset failed");
    };
    EXPECT_THROW(pool.Clear(failOnSecond), InvalidOperationException);
    // Item 0 went back and is no longer out; the failing one and the rest are still out.
    EXPECT_EQ(pool.SizeOfPool(), 1);
    EXPECT_FALSE(pool.ActiveSet().Contains(out[0]));
    EXPECT_TRUE(pool.ActiveSet().Contains(out[1]));
    EXPECT_TRUE(pool.ActiveSet().Contains(out[2]));
    EXPECT_EQ(pool.Create(), out[0]);
    EXPECT_EQ(pool.ActiveSet().Count(), 3);
    pool.Purge(count);
    EXPECT_EQ(deactivated, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
}

}  // namespace
}  // namespace town
