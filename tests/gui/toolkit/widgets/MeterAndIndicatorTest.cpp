/*
 * Checks the progress meter and the activity indicator, whose animations advance with the frames
 * the tests run. Meter builds a frame image and a fill image, and progress shows as the fill's
 * width in proportion to the frame's. An animation takes its first step inside the call that
 * starts it and the rest one per frame, so the expected values count that step too. The indicator
 * finds its icon and text among its children, which must therefore be attached before it is
 * initialised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>

#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIActivityIndicator.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "platform/engine/Transform.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

using platform::Vector2;
using platform::Vector3;

class MeterAndIndicatorTest : public MainViewFixture {
  protected:
    // The sprite gets its size inside the set-up callback, so the image has one from the start.
    // Without a parent the image stays directly under the view.
    std::shared_ptr<KXGUIAtlasImage> Image(const std::string& name, Vector2 size,
                                           KXGUIElement* parent = nullptr) {
        auto image = MakeUnderView<KXGUIAtlasImage>(name, [&](KXGUIAtlasImage& i) {
            i.sceneObject()->AddComponent<ZNAtlasSprite>()->size = size;
        });
        if (parent) image->SetParent(parent);
        return image;
    }
    // A meter 200 pixels wide whose fill is 20 pixels high.
    std::shared_ptr<KXGUIProgressMeter> Meter() {
        auto meter = MakeUnderView<KXGUIProgressMeter>("meter");
        meter->meter = Image("frame", {200, 24});
        // The fill starts with no width; only its height of 20 is kept when progress stretches it.
        meter->fill = Image("fill", {0, 20});
        return meter;
    }
};

TEST_F(MeterAndIndicatorTest, ProgressIsClampedAndStretchesTheFill) {
    auto meter = Meter();
    meter->Progress(1.7f);
    EXPECT_EQ(meter->Progress(), 1.0f);
    EXPECT_EQ(meter->fill->Size(), Vector2(200, 20));
    // A width that no progress would give is set by hand, so it shows whether setting the held
    // value touches the fill. It does not, and 5 remains.
    meter->fill->SetSize({5, 20});
    meter->Progress(1.0f);  // the value held: nothing
    EXPECT_EQ(meter->fill->Size(), Vector2(5, 20));
    meter->Progress(-3.0f);
    EXPECT_EQ(meter->Progress(), 0.0f);
    EXPECT_EQ(meter->fill->Size(), Vector2(0, 20));
    meter->Progress(0.25f);
    // A quarter of the 200 pixel frame is 50.
    EXPECT_EQ(meter->fill->Size(), Vector2(50, 20));

    auto bare = MakeUnderView<KXGUIProgressMeter>("bare");
    // Without a frame and a fill the value is not taken, and progress stays at 0.
    bare->Progress(0.5f);
    EXPECT_EQ(bare->Progress(), 0.0f);
}

TEST_F(MeterAndIndicatorTest, AnimationsRunToTheirTargetAndANewerOneTakesOver) {
    auto meter = Meter();
    meter->AnimatedProgress(0.0f, 1.0f);  // its target already
    EXPECT_FALSE(meter->running);
    EXPECT_EQ(meter->Progress(), 0.0f);

    meter->AnimatedProgress(0.5f, 1.0f);
    EXPECT_TRUE(meter->running);
    const float afterFirstStep = meter->Progress();
    // A frame lasts 0.1 s, so the first step of a one second run to 0.5 covers a tenth of the way,
    // 0.05.
    EXPECT_NEAR(afterFirstStep, 0.05f, 1e-5f);
    meter->AnimatedProgress(0.8f, 1.0f);
    RunFrames(5);
    EXPECT_TRUE(meter->running);
    // Six steps of the second alone: the first gave up at its next step.
    EXPECT_NEAR(meter->Progress(), afterFirstStep + (0.8f - afterFirstStep) * 0.6f, 1e-5f);
    RunFrames(10);
    EXPECT_FALSE(meter->running);
    EXPECT_FLOAT_EQ(meter->Progress(), 0.8f);

    // The meter holds 0.8 here, yet the first step lands on 0.04, a tenth of the way from the
    // given 0 to 0.4.
    meter->ForceAnimatedProgress(0.0f, 0.4f, 1.0f);
    EXPECT_NEAR(meter->Progress(), 0.04f, 1e-5f);  // from the given start
    RunFrames(12);
    EXPECT_FLOAT_EQ(meter->Progress(), 0.4f);

    meter->AnimatedProgress(0.9f, 0.0f);  // no time: ends without a change
    // A duration of zero does not jump to the target: the old value stays.
    EXPECT_FALSE(meter->running);
    EXPECT_FLOAT_EQ(meter->Progress(), 0.4f);
}

TEST_F(MeterAndIndicatorTest, TheIndicatorShowsSpinsAndHidesOnce) {
    auto indicator = MakeUnderView<KXGUIActivityIndicator>(
        "busy", [](KXGUIActivityIndicator& i) { i.piPerSecond = std::numbers::pi_v<float>; });
    auto icon = Image("icon", {32, 32}, indicator.get());
    auto text = MakeUnderView<KXGUILabel>("text");
    text->SetParent(indicator.get());
    indicator->InitActivityIndicator();
    EXPECT_EQ(indicator->icon, icon);
    EXPECT_EQ(indicator->text, text);
    // Pi per second is half a turn, and the sign is reversed, giving -180 degrees.
    EXPECT_FLOAT_EQ(indicator->degPerSecond, -180.0f);
    indicator->SetCenter(Vector3(1, 2, 0));
    EXPECT_EQ(indicator->iconCenter, icon->WorldPosition());

    indicator->StopActivityIndicator();  // stopped: nothing
    EXPECT_TRUE(icon->IsActive());
    indicator->StartActivityIndicator();
    // The second start must not add a second spin. Half a second at -180 gives -90, read back as
    // 270, whereas two spins would reach 180.
    indicator->StartActivityIndicator();
    EXPECT_TRUE(indicator->running);
    RunFrames(5);  // 0.5 s at -180 degrees a second
    EXPECT_NEAR(icon->tform()->eulerAngles().z, 270.0f, 0.01f);
    // The icon turns about its own centre, so its position must not drift while it spins.
    EXPECT_NEAR((icon->WorldPosition() - indicator->iconCenter).magnitude(), 0.0f, 1e-4f);

    indicator->StopActivityIndicator();
    EXPECT_FALSE(icon->IsActive());
    EXPECT_FALSE(text->IsActive());
    indicator->StopActivityIndicator();
    EXPECT_FALSE(indicator->running);
    // Stopping twice leaves the indicator able to start again and show its icon.
    indicator->StartActivityIndicator();
    EXPECT_TRUE(icon->IsActive());
}

}  // namespace
}  // namespace town::test
