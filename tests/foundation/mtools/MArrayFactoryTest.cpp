#include <gtest/gtest.h>

#include "foundation/mtools/MArrayFactory.h"

namespace town {
namespace {

// Each test uses its own element type, so the class-wide free lists start fresh.
struct Pooled {};
struct Unused {};

TEST(MArrayFactoryTest, CapacityOutsideTheListsGivesTheDefault) {
    EXPECT_EQ(MArrayFactory<Pooled>::MArray(40)->capacity(), 2);
    EXPECT_EQ(MArrayFactory<Pooled>::MArray(32)->capacity(), 2);
    EXPECT_EQ(MArrayFactory<Pooled>::MArray(-1)->capacity(), 2);
    EXPECT_EQ(MArrayFactory<Pooled>::MArray(31)->capacity(), 31);
}

TEST(MArrayFactoryTest, ReturnedArraysAreFiledByTheirCurrentCapacity) {
    auto zero = MArrayFactory<Pooled>::MArray(0);
    EXPECT_EQ(zero->capacity(), 1);
    zero->addObject(std::make_shared<Pooled>());
    MArrayFactory<Pooled>::ReturnMArray(zero);
    EXPECT_EQ(zero->count(), 0);
    EXPECT_EQ(zero->array()[0], nullptr);  // cleared on return

    EXPECT_NE(MArrayFactory<Pooled>::MArray(0), zero);  // not filed under 0
    EXPECT_EQ(MArrayFactory<Pooled>::MArray(1), zero);
    EXPECT_NE(MArrayFactory<Pooled>::MArray(1), zero);  // taken off the list

    // An array that grew is filed under its new capacity; a big one is dropped.
    auto grown = MArrayFactory<Pooled>::MArray(3);
    for (int i = 0; i < 4; ++i) grown->addObject(std::make_shared<Pooled>());
    MArrayFactory<Pooled>::ReturnMArray(grown);
    EXPECT_EQ(MArrayFactory<Pooled>::MArray(6), grown);
    auto big = MArrayFactory<Pooled>::MArray(40);
    for (int i = 0; i < 40; ++i) big->addObject(std::make_shared<Pooled>());
    MArrayFactory<Pooled>::ReturnMArray(big);
    EXPECT_NE(MArrayFactory<Pooled>::MArray(0), big);
    MArrayFactory<Pooled>::ReturnMArray(nullptr);
}

TEST(MArrayFactoryTest, ReturnBeforeFirstUseIsIgnored) {
    auto array = std::make_shared<MArray<Unused>>(5);
    array->addObject(std::make_shared<Unused>());
    MArrayFactory<Unused>::ReturnMArray(array);
    EXPECT_EQ(array->count(), 1);  // not cleared, not filed
    EXPECT_NE(MArrayFactory<Unused>::MArray(5), array);
}

}  // namespace
}  // namespace town
