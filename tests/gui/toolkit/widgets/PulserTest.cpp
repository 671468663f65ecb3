/*
 * Plays size pulses on a stepped clock and checks the sizes reported, the number of completions
 * and what happens to the runners behind them. A pulser has no runner until it is first told to
 * pulse; it then takes one from the static pool in PulserMixin, or has a new one made, and Destroy
 * puts it back. The fixture's callbacks collect sizes and completions, so a test starts a pulse,
 * runs frames and reads both. The last two tests drive the same pulser through a button and an
 * image. The pool and its name counter outlive a test, hence the resets around it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/DeferredPulser.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "gui/toolkit/widgets/PulserMixin.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

using platform::Vector2;

// Frames of 0.125 s: a pulse of 0.5 s steps through t = 0, 0.125, 0.25, 0.375 and 0.5.
class PulserTest : public MainViewFixture {
  protected:
    // With the pool empty and its counter at 0, the first runner of a test is named
    // "PulserMixin_0", whatever ran before.
    void SetUp() override {
        PulserMixin::ResetPool();
        clock().SetStep(0.125);
        MainViewFixture::SetUp();
    }
    // The pool is reset last because widgets destroyed with the scene still give their runners
    // back to it.
    void TearDown() override {
        MainViewFixture::TearDown();
        PulserMixin::ResetPool();
    }
    // A pulser of (100, 50) x 1.2 over `period` that records each size it reports and counts
    // its completions.
    std::unique_ptr<DeferredPulser> Recorded(float period = 0.5f) {
        auto pulser = std::make_unique<DeferredPulser>(Vector2(100, 50), 1.2f, period, nullptr,
                                                       [this] { ++completions_; });
        // The callback belongs to the pulser itself, so a raw pointer stays valid whenever it is
        // called and makes no ownership cycle.
        DeferredPulser* raw = pulser.get();
        pulser->onUpdateCallback = [this, raw] { sizes_.push_back(raw->Size()); };
        return pulser;
    }
    // The pulses played: the reported sizes at the peak.
    int Peaks() const {
        // Adds one per sample at 100 x 1.2 = 120. With the default period a pulse reports 100,
        // 110, 120, 110, 100, so it counts once; a period whose middle fell between two frames
        // would count nothing.
        int peaks = 0;
        for (Vector2 s : sizes_) peaks += std::abs(s.x - 120.0f) < 0.01f;
        return peaks;
    }

    std::vector<Vector2> sizes_;
    int completions_ = 0;
};

TEST_F(PulserTest, APulseThrobsAlongTheCosineAndEndsExactlyAtRest) {
    auto pulser = Recorded();
    EXPECT_EQ(pulser->Size(), Vector2(1, 1));  // no runner yet
    EXPECT_EQ(PulserMixin::nextId, 0);

    pulser->PulseOneShot();
    ASSERT_TRUE(pulser->mixin);
    EXPECT_EQ(pulser->mixin->sceneObject()->name(), "PulserMixin_0");
    // Two frames give three sizes, since the start at t = 0 is reported as well. At 0.125 s the
    // cosine is halfway up: 100 + 20 x 0.5 = 110.
    RunFrames(2);
    ASSERT_EQ(sizes_.size(), 3u);
    EXPECT_EQ(sizes_[0], Vector2(100, 50));
    EXPECT_NEAR(sizes_[1].x, 110.0f, 0.01f);
    EXPECT_NEAR(sizes_[2].x, 120.0f, 0.01f);  // the middle of the pulse
    EXPECT_NEAR(sizes_[2].y, 60.0f, 0.01f);
    RunFrames(5);
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(sizes_.back(), Vector2(100, 50));
    EXPECT_EQ(pulser->Size(), Vector2(100, 50));
    EXPECT_FALSE(pulser->mixin->isRunning);
}

TEST_F(PulserTest, CountedPulsesPlayBackToBackWithOneCompletion) {
    struct Case {
        const char* name;
        std::vector<int> calls;  // PulseOneShot counts, one frame apart
        int pulses;
    };
    const Case cases[] = {
        {"one", {1}, 1},
        {"one more within the pulse", {1, 1}, 2},
        {"two at once", {2}, 2},
        {"three in two calls", {2, 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sizes_.clear();
        completions_ = 0;
        auto pulser = Recorded();
        for (int count : c.calls) {
            pulser->PulseOneShot(count);
            RunFrames(1);
        }
        // 2.5 s, longer than the longest case (three pulses of 0.5 s), so a surplus pulse or
        // completion would show up too.
        RunFrames(20);
        EXPECT_EQ(Peaks(), c.pulses);
        EXPECT_EQ(completions_, 1);
        EXPECT_EQ(sizes_.back(), Vector2(100, 50));
        pulser->Destroy();
    }
}

TEST_F(PulserTest, StoppingALoopLetsThePulseInProgressFinishThenCompletes) {
    auto pulser = Recorded();
    pulser->PulseStopLoop();  // no runner: nothing
    EXPECT_FALSE(pulser->mixin);

    pulser->PulseStartLoop();
    RunFrames(6);  // into the second pulse, before its middle
    EXPECT_EQ(Peaks(), 1);
    EXPECT_EQ(pulser->mixin->count, -1);  // a loop counts below zero
    pulser->PulseStopLoop();
    RunFrames(1);
    EXPECT_EQ(completions_, 0);
    // Long enough for a third pulse to reach its middle if the loop had not stopped.
    RunFrames(10);
    EXPECT_EQ(Peaks(), 2);
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(sizes_.back(), Vector2(100, 50));
}

// A pulse of no length would divide by zero: it ends at once at rest, the callbacks as usual.
TEST_F(PulserTest, APulseWithoutLengthEndsAtOnceAtRest) {
    for (float period : {0.0f, -1.0f}) {
        SCOPED_TRACE(period);
        sizes_.clear();
        completions_ = 0;
        auto pulser = Recorded(period);
        pulser->PulseOneShot();
        // No frame has run yet: the completion comes from within PulseOneShot.
        EXPECT_EQ(completions_, 1);
        ASSERT_EQ(sizes_.size(), 1u);
        EXPECT_EQ(sizes_[0], Vector2(100, 50));
        // A loop without length completes once as well, instead of repeating for ever.
        pulser->PulseStartLoop();
        RunFrames(2);
        EXPECT_EQ(completions_, 2);
        EXPECT_FALSE(pulser->mixin->isRunning);
        pulser->Destroy();
    }
}

TEST_F(PulserTest, RunnersGoBackToThePoolAndAreReused) {
    auto first = Recorded();
    first->PulseOneShot();
    RunFrames(1);
    // Kept only to compare identity with the runner the second pulser gets.
    platform::SceneObject* runner = first->mixin->sceneObject();
    first->Destroy();
    EXPECT_FALSE(first->mixin);
    EXPECT_EQ(PulserMixin::pool.SizeOfPool(), 1);
    // With the frame before, 0.5 s: the pulse would have completed by now.
    RunFrames(3);
    EXPECT_EQ(completions_, 0);  // the released runner stopped

    auto second = Recorded();
    second->PulseOneShot();
    EXPECT_EQ(second->mixin->sceneObject(), runner);
    // The counter moves only when a runner is made, not when one is reused. The second pulser
    // still holds the first runner, so the third needs a new one.
    EXPECT_EQ(PulserMixin::nextId, 1);
    auto third = Recorded();
    third->PulseOneShot();
    EXPECT_EQ(third->mixin->sceneObject()->name(), "PulserMixin_1");
}

TEST_F(PulserTest, APulseButtonThrobsOnEachTouchBeginAndGivesItsRunnerBack) {
    auto button = MakeUnderView<KXGUIPulseButton>("pulse", [](KXGUIPulseButton& b) {
        b.sceneObject()->AddComponent<ZNSprite>()->size = Vector2(80, 40);
        b.sceneObject()->AddComponent<TapButton>();
        b.RestingSize = Vector2(80, 40);
        b.Amplitude = 1.5f;
        b.Period = 0.5f;
    });
    ASSERT_NE(button->Pulser(), nullptr);
    EXPECT_EQ(button->Pulser()->Size(), Vector2(1, 1));
    button->sceneObject()->GetComponent<TapButton>()->BeginEvent.FireEvent();
    RunFrames(2);
    // The middle of the pulse: 80 x 1.5 = 120.
    EXPECT_NEAR(button->sprite()->size.x, 120.0f, 0.01f);
    RunFrames(5);
    EXPECT_EQ(button->sprite()->size, Vector2(80, 40));

    platform::SceneObject::Destroy(button->sceneObject());
    RunFrames(1);
    EXPECT_EQ(PulserMixin::pool.SizeOfPool(), 1);
}

TEST_F(PulserTest, APulseImageIsMadeAtItsRestingSizeAndThrobs) {
    // Read before Create, which puts the count as it was into the name.
    const int32_t number = KXGUIElement::instanceCount;
    auto image = KXGUIPulseImage::Create(nullptr, "btn_green", Vector2(60, 30), 2.0f, 0.5f,
                                         [this] { ++completions_; });
    EXPECT_EQ(image->sceneObject()->name(), "KXGUIPulseImage_" + std::to_string(number));
    EXPECT_EQ(image->Size(), Vector2(60, 30));
    image->Pulser()->PulseOneShot();
    RunFrames(2);
    EXPECT_NEAR(image->Size().x, 120.0f, 0.01f);
    RunFrames(5);
    EXPECT_EQ(image->Size(), Vector2(60, 30));
    EXPECT_EQ(completions_, 1);

    // Destroyed in mid-loop, the image must still hand its runner back.
    image->Pulser()->PulseStartLoop();
    image->Destroy();
    RunFrames(1);
    EXPECT_EQ(PulserMixin::pool.SizeOfPool(), 1);
}

}  // namespace
}  // namespace town::test
