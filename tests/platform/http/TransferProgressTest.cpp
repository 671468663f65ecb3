#include <gtest/gtest.h>

#include "platform/http/TransferProgress.h"

namespace town::platform {
namespace {

TEST(TransferProgressTest, WithoutLengthRisesWithEveryByteAndStaysBelowOne) {
    TransferProgress progress;
    float last = progress.Value();
    for (uint64_t moved : {1ull, 2ull, 100ull, 65536ull, 1ull << 30, (1ull << 30) + 1}) {
        float now = progress.Update(moved, 0, -1);
        EXPECT_GT(now, last) << moved;
        EXPECT_LT(now, 1.0f) << moved;
        last = now;
    }
    EXPECT_EQ(progress.Update((1ull << 30) + 1, 0, -1), last) << "no bytes moved, no change";
    EXPECT_EQ(progress.Finish(), 1.0f);
}

TEST(TransferProgressTest, WithLengthFollowsTheBodyAndStillMovesOnOtherBytes) {
    TransferProgress progress;
    // Request and headers move first; the body fraction is still 0.
    float headers = progress.Update(300, 0, 1000);
    EXPECT_GT(headers, 0.0f);
    EXPECT_FLOAT_EQ(progress.Update(800, 500, 1000), 0.5f);
    // The whole body is in but the transfer has not ended: still below 1.
    float full = progress.Update(1300, 1000, 1000);
    EXPECT_LT(full, 1.0f);
    EXPECT_GT(full, 0.99f);
    EXPECT_EQ(progress.Finish(), 1.0f);
}

}  // namespace
}  // namespace town::platform
