// The process clock of a fake-time run: it stands still within a frame and moves on by the
// frame step only, from the given first instant.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/FixedStepClock.h"
#include "platform/engine/FrameTimeSource.h"
#include "platform/services/Clock.h"

namespace town::platform {
namespace {

TEST(FrameTimeSourceTest, FollowsTheFramesFromItsStart) {
    constexpr int64_t kStart = Clock::kUnixEpochTicks + 1'577'836'800 * Clock::kTicksPerSecond;
    auto frames = std::make_shared<FixedStepClock>(0.1);
    Clock::SetSource(std::make_shared<FrameTimeSource>(frames, kStart));
    EXPECT_EQ(Clock::UnixSeconds(), 1'577'836'800);
    for (int i = 0; i < 25; ++i) frames->BeginFrame(60);
    // However long the frames took on the machine.
    EXPECT_DOUBLE_EQ(Clock::RealtimeSinceStartup(), frames->RealtimeSinceStartup());
    EXPECT_NEAR(Clock::RealtimeSinceStartup(), 2.5, 1e-9);
    EXPECT_EQ(Clock::UtcNowTicks(), kStart + 25'000'000);
    EXPECT_EQ(Clock::UnixSeconds(), 1'577'836'802);
    Clock::SetSource(nullptr);
}

}  // namespace
}  // namespace town::platform
