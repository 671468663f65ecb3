// Constant, cosine and jump time patterns, with and without the device's scaling switch.
#include <gtest/gtest.h>

#include "foundation/CommonUtils.h"
#include "foundation/ConstantPattern.h"
#include "foundation/JumpPattern.h"
#include "foundation/Sinusoid.h"

namespace town {
namespace {

// Marks the quality settings as applied and sets the non-scaling switch; puts both back.
class TimePatternTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both settings are static, so a change left behind would reach later tests in the same
        // program.
        savedLoaded_ = CommonUtils::isLoaded;
        savedLevels_ = CommonUtils::CurrentLevels;
        CommonUtils::isLoaded = true;
        SetNonScaling(false);
    }
    void TearDown() override {
        CommonUtils::CurrentLevels = savedLevels_;
        CommonUtils::isLoaded = savedLoaded_;
    }
    static void SetNonScaling(bool on) { CommonUtils::CurrentLevels.isNonScaling = on; }

  private:
    bool savedLoaded_ = false;
    CommonUtils::DeviceLevels savedLevels_;
};

TEST_F(TimePatternTest, ConstantHoldsAtEveryTime) {
    ConstantPattern p(3.5f);
    EXPECT_EQ(p.ValueAtTime(0.0f), 3.5f);
    EXPECT_EQ(p.ValueAtTime(-100.0f), 3.5f);
    EXPECT_EQ(p.period, 0.0f);
}

TEST_F(TimePatternTest, SinusoidStartsAtItsMinimum) {
    Sinusoid s(1.0f, 1.2f, 10.0f, 0.0f);
    // The stored offset is half the period of 10 on top of the given 0, which puts the cosine at
    // its trough at time 0. A quarter period later, at 2.5, it passes the middle, 1.1, and at 5 it
    // peaks at 1.2.
    EXPECT_EQ(s.timeOffset, 5.0f);
    EXPECT_NEAR(s.ValueAtTime(0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(s.ValueAtTime(2.5f), 1.1f, 1e-6f);
    EXPECT_NEAR(s.ValueAtTime(5.0f), 1.2f, 1e-6f);
    EXPECT_NEAR(s.ValueAtTime(10.0f), 1.0f, 1e-6f);
    // An offset moves the minimum to t = -offset.
    Sinusoid shifted(0.0f, 2.0f, 4.0f, 1.0f);
    EXPECT_NEAR(shifted.ValueAtTime(-1.0f), 0.0f, 1e-6f);
}

TEST_F(TimePatternTest, SinusoidWithoutPeriodGivesItsMinimum) {
    // A period of zero would mean dividing by zero. The minimum is given instead, whatever the
    // time and the offset of 3.
    Sinusoid s(0.25f, 2.0f, 0.0f, 3.0f);
    for (float t : {0.0f, 1.0f, -7.5f}) EXPECT_EQ(s.ValueAtTime(t), 0.25f) << t;
}

TEST_F(TimePatternTest, JumpRisesAndLands) {
    JumpPattern jump(-2.0f, 4.0f);
    // The height follows a * t * t + b * t, with a being half the gravity. For gravity -2 and
    // height 4 that gives a = -1 and b = 4, so the jump peaks at t = 2 with -4 + 8 = 4 and lands
    // at t = 4, its period.
    EXPECT_EQ(jump.a, -1.0f);
    EXPECT_EQ(jump.period, 4.0f);
    EXPECT_EQ(jump.b, 4.0f);
    EXPECT_EQ(jump.maximum, 4.0f);
    platform::Vector2 squish;
    for (float t : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) {
        // There is no stick time, so the next jump starts on landing: t = 5 is one second into it,
        // and -1 + 4 = 3.
        float expected = t == 5.0f ? 3.0f : -t * t + 4.0f * t;
        EXPECT_FLOAT_EQ(jump.ValueAndSquishAtTime(t, squish), expected) << t;
        EXPECT_EQ(squish.x, 1.0f);
        EXPECT_EQ(squish.y, 1.0f);
    }
}

TEST_F(TimePatternTest, JumpSquashesWhileOnTheGround) {
    // The flight takes 4 seconds and the stick time is 0.5, so one cycle lasts 4.5. The squash
    // limit is 0.2 and the start scale is (1, 2).
    JumpPattern jump(-2.0f, 4.0f, 0.5f, 0.2f, 0.0f, 0.0f, platform::Vector2(1.0f, 2.0f));
    platform::Vector2 squish;
    // Airborne: the start scale.
    EXPECT_FLOAT_EQ(jump.ValueAndSquishAtTime(1.0f, squish), 3.0f);
    EXPECT_EQ(squish.x, 1.0f);
    EXPECT_EQ(squish.y, 2.0f);
    // A quarter of a stick time after landing: v = 0.1.
    EXPECT_EQ(jump.ValueAndSquishAtTime(4.125f, squish), 0.0f);
    // The width grows by three quarters of v, 1 + 0.075, while the height shrinks by all of it, 2
    // - 0.1.
    EXPECT_NEAR(squish.x, 1.075f, 1e-5f);
    EXPECT_NEAR(squish.y, 1.9f, 1e-5f);
    // 4.4 is still within the stick time, which ends at 4.5.
    EXPECT_EQ(jump.ValueAndSquishAtTime(4.4f, squish), 0.0f);
    // The next jump starts one cycle later.
    EXPECT_FLOAT_EQ(jump.ValueAtTime(4.5f + 2.0f), 4.0f);
}

TEST_F(TimePatternTest, JumpStartsAtNowAdvancedByThePercentOffset) {
    JumpPattern jump(-2.0f, 4.0f, 0.0f, 1.0f, 0.25f, 10.0f, platform::Vector2(1.0f, 1.0f));
    // At the start time of 10 the jump is already a quarter of its 4 second period along, so it
    // shows the height for t = 1. One second later it is at the peak.
    EXPECT_FLOAT_EQ(jump.ValueAtTime(10.0f), 3.0f);
    EXPECT_FLOAT_EQ(jump.ValueAtTime(11.0f), 4.0f);
}

TEST_F(TimePatternTest, NonScalingDeviceNeverSquashes) {
    SetNonScaling(true);
    JumpPattern jump(-2.0f, 4.0f, 0.5f, 0.2f, 0.0f, 0.0f, platform::Vector2(1.0f, 2.0f));
    // The squisher is settled before any value is asked for, so the switch has to be set before
    // the jump is built.
    ASSERT_NE(dynamic_cast<ConstantPattern*>(jump.squisher.get()), nullptr);
    platform::Vector2 squish;
    // The same moment gives the scale (1.075, 1.9) when scaling is on.
    EXPECT_EQ(jump.ValueAndSquishAtTime(4.125f, squish), 0.0f);
    EXPECT_EQ(squish.x, 1.0f);
    EXPECT_EQ(squish.y, 2.0f);
}

TEST_F(TimePatternTest, UnusableJumpStaysAtZero) {
    struct Case {
        float gravity, height, stick;
    };
    // The rows cover upward gravity, no gravity, zero height, negative height, and a stick time of
    // -4 that cancels the 4 second flight and leaves a cycle of zero length.
    const Case cases[] = {{2.0f, 4.0f, 0.0f},
                          {0.0f, 4.0f, 0.0f},
                          {-2.0f, 0.0f, 0.0f},
                          {-2.0f, -1.0f, 0.0f},
                          {-2.0f, 4.0f, -4.0f}};
    for (const Case& c : cases) {
        JumpPattern jump(c.gravity, c.height, c.stick, 0.2f, 0.0f, 0.0f,
                         platform::Vector2(3.0f, 4.0f));
        platform::Vector2 squish;
        for (float t : {0.0f, 1.0f, 2.5f}) {
            EXPECT_EQ(jump.ValueAndSquishAtTime(t, squish), 0.0f) << c.gravity << " " << c.height;
            // The start scale is still written to the out parameter, so a caller can use it
            // without checking whether the jump is usable.
            EXPECT_EQ(squish.x, 3.0f);
            EXPECT_EQ(squish.y, 4.0f);
        }
    }
}

}  // namespace
}  // namespace town
