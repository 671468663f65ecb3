/*
 * Pins down the random generator by fixed seeds, so each run sees the same draws. One test
 * compares exact values, others check the bounds of each kind of draw and how evenly a small range
 * is covered. Seeding restarts the sequence, which is what lets the same draws be read as raw
 * bits, integers or fractions. The shared instance is process-wide and keeps its state from one
 * use to the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/services/Random.h"

namespace town::platform {
namespace {

// The draws of seed 1. They change only when the algorithm does, and saved seeds rely on them.
TEST(RandomTest, SeedOneGivesTheGoldenSequence) {
    Random random(1);
    std::vector<uint64_t> raw;
    for (int i = 0; i < 4; ++i) raw.push_back(random.NextUInt64());
    EXPECT_EQ(raw, (std::vector<uint64_t>{0xb3f2af6d0fc710c5ULL, 0x853b559647364ceaULL,
                                          0x92f89756082a4514ULL, 0x642e1c7bc266a3a7ULL}));

    // Reseeding rewinds to the start, and the discarded draw makes the integers begin at the
    // second raw value.
    random.Seed(1);
    random.NextUInt64();
    std::vector<int32_t> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(random.Next(0, 100));
    EXPECT_EQ(ints, (std::vector<int32_t>{22, 0, 83, 71, 62, 86}));

    random.Seed(1);
    // The fraction follows the high bits of the raw draw: 0xb3f2af6d... divided by 2^64 is about
    // 0.7029, and the float then comes from the second draw, 0x853b....
    EXPECT_DOUBLE_EQ(random.NextDouble(), 0.70292183315885048);
    EXPECT_FLOAT_EQ(random.NextFloat(), 0.520436585f);
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random random(42);
    for (int i = 0; i < 10000; ++i) {
        double d = random.NextDouble();
        ASSERT_TRUE(d >= 0.0 && d < 1.0) << d;
        float f = random.NextFloat();
        ASSERT_TRUE(f >= 0.0f && f < 1.0f) << f;
        float v = random.Value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        int32_t n = random.Next(-3, 4);
        ASSERT_TRUE(n >= -3 && n < 4) << n;
        // Unlike the integer draw, whose upper bound is excluded, a float range may return its
        // upper bound.
        float r = random.Range(4.0f, 7.0f);
        ASSERT_TRUE(r >= 4.0f && r <= 7.0f) << r;
        ASSERT_GE(random.Next(), 0);
    }
    // An empty or reversed range yields the lower bound.
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(5, 2), 5);
    // The full int32 span does not overflow.
    for (int i = 0; i < 100; ++i) ASSERT_LT(random.Next(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(RandomTest, EveryValueOfASmallRangeComesUp) {
    Random random(7);
    std::vector<int> seen(5);
    for (int i = 0; i < 5000; ++i) ++seen[random.Next(0, 5)];
    // 5000 draws over 5 values average 1000 each with a standard deviation near 28, so 150 is a
    // wide margin.
    for (int count : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(RandomTest, SharedInstanceCanBeReseeded) {
    Random::Shared().Seed(1);
    uint64_t first = Random::Shared().NextUInt64();
    Random::Shared() = Random(1);
    EXPECT_EQ(Random::Shared().NextUInt64(), first);
}

}  // namespace
}  // namespace town::platform
