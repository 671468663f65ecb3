// The velocity estimator: the newest steps weigh most, only the last few positions count, and
// friction and reset act on the velocity alone.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/Momentum.h"

namespace town::test {
namespace {

using platform::Vector3;

TEST(MomentumTest, VelocitySmoothsTheKeptStepsTowardsTheNewest) {
    struct Case {
        const char* what;
        int iterations;
        std::vector<float> xs;
        float velocity;
    };
    const Case cases[] = {
        {"no step without two positions", 4, {5}, 0.0f},
        {"one step, nine tenths of it", 4, {0, 2}, 1.8f},
        {"steps 1 then 2", 4, {0, 1, 3}, 0.1f * 0.9f + 0.9f * 2.0f},
        // Only the last three of five positions are kept: steps 2 then 4.
        {"the oldest dropped", 3, {0, 10, 12, 14, 18}, 0.1f * 1.8f + 0.9f * 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Momentum momentum(c.iterations);
        for (float x : c.xs) momentum.TrackForSmoothing(Vector3(x, 0, 0));
        EXPECT_LE(static_cast<int>(momentum.LastPositions().size()), c.iterations);
        momentum.CalculateSmoothVelocity();
        EXPECT_FLOAT_EQ(momentum.Velocity().x, c.velocity);
    }
}

TEST(MomentumTest, FrictionScalesAndResetZeroesTheVelocityButKeepsThePositions) {
    Momentum momentum;
    EXPECT_EQ(momentum.SmoothingIterations(), 4);
    momentum.TrackForSmoothing(Vector3(0, 0, 0));
    momentum.TrackForSmoothing(Vector3(1, -2, 0));
    momentum.CalculateSmoothVelocity();
    momentum.ApplyFriction(0.5f);
    EXPECT_EQ(momentum.Velocity(), Vector3(0.45f, -0.9f, 0));
    momentum.Reset();
    EXPECT_EQ(momentum.Velocity(), Vector3::zero);
    EXPECT_EQ(momentum.LastPositions().size(), 2u);
    momentum.ClearTrackPositions();
    momentum.CalculateSmoothVelocity();
    EXPECT_EQ(momentum.Velocity(), Vector3::zero);
}

}  // namespace
}  // namespace town::test
