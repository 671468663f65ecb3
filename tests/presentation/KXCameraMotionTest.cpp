// How the world camera moves, as values over the demo terrain (camera extents x and y 0 to 240):
// the pinch, the glide, the zoom and pan bounds, automatic pans, edge scrolling and the
// interaction strip, and free camera mode lifting every bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Camera.h"
#include "presentation/KXCamera.h"
#include "support/WorldCameraFixture.h"

namespace town::test {
namespace {

class KXCameraMotionTest : public WorldCameraFixture {
  protected:
    // The target's move since start.
    void ExpectMoved(platform::Vector3 start, platform::Vector3 moved) {
        const platform::Vector3 actual = camera().targetPosition - start;
        EXPECT_NEAR(actual.x, moved.x, 1e-3f);
        EXPECT_NEAR(actual.y, moved.y, 1e-3f);
        EXPECT_NEAR(actual.z, moved.z, 1e-3f);
    }
    // A pinch event with the fingers distance apart about the screen centre.
    void PinchApart(float distance) {
        Touch(Type::PINCH, {640 + distance / 2, 360}, {640 - distance / 2, 360});
    }
};

TEST_F(KXCameraMotionTest, SpreadingTheFingersZoomsInByAFifthOfTheirChange) {
    const struct {
        const char* name;
        float startZoom;
        float firstDistance;
        float laterDistance;
        bool free;
        float targetZoom;
        float shownSize;
    } cases[] = {
        {"100 px apart: 20 closer", 150, 200, 300, false, 130, 130},
        {"100 px together: 20 farther", 150, 300, 200, false, 170, 170},
        {"never closer than 50", 60, 200, 300, false, 50, 50},
        {"never farther than 225", 210, 300, 200, false, 225, 225},
        {"free camera mode leaves the wish unbounded", 60, 200, 300, true, 40, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCamera();
        camera().freeCameraMode = c.free;
        LookAt(120, 120, c.startZoom);
        Enter(State::ZoomDragging);
        PinchApart(c.firstDistance);
        PinchApart(c.laterDistance);
        Frames(1);
        EXPECT_EQ(StateOf(), State::ZoomDragging);
        EXPECT_FLOAT_EQ(camera().targetZoom, c.targetZoom);
        EXPECT_FLOAT_EQ(SceneCamera().orthographicSize, c.shownSize);
        EXPECT_FLOAT_EQ(SceneCamera().nearClipPlane, -1.5f * c.shownSize);
    }
}

TEST_F(KXCameraMotionTest, AFlingGlidesWithItsLastFramesSpeedLosingFifteenPercentEachSixtieth) {
    // Tracked x: 100, 1, 3, 6, 10. Only the last four are kept, whose steps 2, 3, 4 smooth to
    // 3.888 a frame.
    const struct {
        const char* name;
        float dT;
        std::vector<float> firstMoves;
        int glidingFrames;
        float glide;
    } cases[] = {
        {"at 60 frames a second", 1.0f / 60, {3.888f, 7.1928f, 10.00188f}, 23, 25.30302f},
        {"at 30 a frame moves twice as far and loses twice as much",
         1.0f / 30,
         {7.776f, 13.39416f},
         12,
         27.45467f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCamera();
        LookAt(100, 120);
        const platform::Vector3 start = camera().targetPosition;
        for (float x : {100.0f, 1.0f, 3.0f, 6.0f, 10.0f})
            camera().momentum.TrackForSmoothing(start + platform::Vector3(x, 0, 0));
        Enter(State::Stopping);
        for (size_t i = 0; i < c.firstMoves.size(); ++i) {
            Frames(1, c.dT);
            ExpectMoved(start, {c.firstMoves[i], 0, 0});
        }
        Frames(c.glidingFrames - static_cast<int>(c.firstMoves.size()), c.dT);
        EXPECT_EQ(StateOf(), State::Stopping);
        EXPECT_EQ(camera().momentum.Velocity(), platform::Vector3());
        Frames(1, c.dT);
        EXPECT_EQ(StateOf(), State::AtRest);
        ExpectMoved(start, {c.glide, 0, 0});
    }
}

TEST_F(KXCameraMotionTest, ALiftedDragGlidesOnWithTheSpeedOfItsLastFrames) {
    // Three frames of 40 px to the left move the camera 11.785 units a side each; the tracked
    // positions of the drag (cleared as it began) smooth to 0.99 of that.
    NewCamera();
    LookAt(120, 120);
    const platform::Vector3 start = camera().targetPosition;
    camera().momentum.TrackForSmoothing(start + platform::Vector3(50, 50, 0));
    Enter(State::Dragging);
    Touch(Type::TOUCH_MOVE, {640, 360});
    for (float x : {600.0f, 560.0f, 520.0f}) {
        Touch(Type::TOUCH_MOVE, {x, 360});
        Frames(1);
    }
    ExpectMoved(start, {-35.35534f, 35.35534f, 0});
    Touch(Type::TOUCH_END, {520, 360});
    EXPECT_EQ(StateOf(), State::Stopping);
    Frames(1);
    ExpectMoved(start, {-35.35534f - 11.66726f, 35.35534f + 11.66726f, 0});
}

TEST_F(KXCameraMotionTest, WhileStoppingTheZoomEasesBackIntoItsRestRangeAndSnaps) {
    const struct {
        const char* name;
        float zoom;
        bool free;
        std::vector<float> zooms;
        int framesToRest;
        float rest;
    } cases[] = {
        {"from 210 a quarter of the way a frame",
         210,
         false,
         {207.5f, 205.625f, 204.21875f},
         21,
         200},
        {"from 55 up to 60", 55, false, {56.25f, 57.1875f}, 18, 60},
        {"inside the range it rests at once", 100, false, {}, 1, 100},
        {"free camera mode keeps any zoom", 210, true, {}, 1, 210},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCamera();
        camera().freeCameraMode = c.free;
        LookAt(120, 120, c.zoom);
        Enter(State::Stopping);
        for (float zoom : c.zooms) {
            Frames(1);
            EXPECT_FLOAT_EQ(camera().targetZoom, zoom);
        }
        Frames(c.framesToRest - 1 - static_cast<int>(c.zooms.size()));
        EXPECT_EQ(StateOf(), State::Stopping);
        Frames(1);
        EXPECT_EQ(StateOf(), State::AtRest);
        EXPECT_FLOAT_EQ(camera().targetZoom, c.rest);
        // The snap itself comes to rest unshown: the view keeps the last small step.
        EXPECT_NEAR(SceneCamera().orthographicSize, c.rest, 0.04f);
    }
}

TEST_F(KXCameraMotionTest, WhileStoppingAFocusOutsideTheTownSpringsBack) {
    const struct {
        const char* name;
        float focusX, focusY;
        bool free;
        platform::Vector3 moved;
        State state;
    } cases[] = {
        {"30 beyond xmax: a tenth back", 270, 120, false, {-3, 0, 0}, State::Stopping},
        {"30 before ymin", 120, -30, false, {0, 3, 0}, State::Stopping},
        {"beyond a corner on both axes", 253, 263, false, {-1.3f, -2.3f, 0}, State::Stopping},
        {"less than 0.5 beyond rounds to nothing and rests", 240.4f, 120, false, {}, State::AtRest},
        // The hard bound puts the focus back at 290, then the tenth of its old 100.
        {"beyond the hard margin of 50 it is pulled in at once",
         340,
         120,
         false,
         {-60, 0, 0},
         State::Stopping},
        {"free camera mode has no bounds", 340, 120, true, {}, State::AtRest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCamera();
        camera().freeCameraMode = c.free;
        LookAt(c.focusX, c.focusY);
        const platform::Vector3 start = camera().targetPosition;
        Enter(State::Stopping);
        Frames(1);
        EXPECT_EQ(StateOf(), c.state);
        ExpectMoved(start, c.moved);
    }
}

TEST_F(KXCameraMotionTest, WhileDraggingTheFocusNeverLeavesTheHardMargin) {
    const struct {
        const char* name;
        bool free;
        platform::Vector3 moved;
    } cases[] = {
        // The finger 200 px to the right would take the focus from 289 to 347.9 in x, past
        // xmax + 50: x is held at 290, y follows.
        {"held at the margin", false, {1, -58.92557f, 0}},
        {"free camera mode drags anywhere", true, {58.92557f, -58.92557f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCamera();
        camera().freeCameraMode = c.free;
        LookAt(289, 120);
        const platform::Vector3 start = camera().targetPosition;
        Enter(State::Dragging);
        Touch(Type::TOUCH_MOVE, {640, 360});
        Touch(Type::TOUCH_MOVE, {840, 360});
        Frames(1);
        ExpectMoved(start, c.moved);
    }
}

TEST_F(KXCameraMotionTest, AnAutomaticPanStepsFiveUnitsAFrameUntilWithinTheSafeDistance) {
    // At size 150 on 720 px a pixel is 0.41667 units: the safe zone of 0.75 (180 px) is 75.
    const struct {
        const char* name;
        float targetX;
        float safeZone;
        int panningFrames;
        float landedX;
    } cases[] = {
        {"inside the safe distance it ends at once", 130, 0.75f, 0, 0},
        {"102 away: six steps bring it within 75", 222, 0.75f, 6, 30},
        {"a safe zone of nothing lands on the target", 132, 1.0f, 3, 12},
        {"and ends when closer than a step", 123, 1.0f, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCamera();
        LookAt(120, 120);
        const platform::Vector3 start = camera().targetPosition;
        camera().StartCamera();
        camera().AutoPanToPosition(platform::Vector2(c.targetX, 120), c.safeZone);
        for (int frame = 1; frame <= c.panningFrames; ++frame) {
            Frames(1);
            EXPECT_EQ(StateOf(), State::AutoPanning);
            ExpectMoved(start, {std::min(5.0f * static_cast<float>(frame), c.landedX), 0, 0});
        }
        Frames(1);
        EXPECT_EQ(StateOf(), State::AtRest);
        ExpectMoved(start, {c.landedX, 0, 0});
        EXPECT_FALSE(camera().autoPanTargetCameraPosition.has_value());
    }
}

TEST_F(KXCameraMotionTest, ANewAutomaticPanGoesToItsOwnTarget) {
    const struct {
        const char* name;
        bool stoppedBetween;
    } cases[] = {
        {"asked again mid-pan", false},
        {"after the camera was stopped mid-pan and started", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCamera();
        LookAt(120, 120);
        const platform::Vector3 start = camera().targetPosition;
        camera().StartCamera();
        camera().AutoPanToPosition(platform::Vector2(222, 120), 0.75f);
        Frames(2);
        ExpectMoved(start, {10, 0, 0});
        if (c.stoppedBetween) {
            camera().StopCamera();
            camera().StartCamera();
        }
        // 110 back the other way from the focus at 130.
        camera().AutoPanToPosition(platform::Vector2(20, 120), 0.75f);
        Frames(1);
        EXPECT_EQ(StateOf(), State::AutoPanning);
        ExpectMoved(start, {5, 0, 0});
    }
}

TEST_F(KXCameraMotionTest, DraggingABuildingScrollsTheCameraAtTheScreenEdges) {
    // Zones on 1280 x 720: x below 160 or above 1120, y (origin bottom-left) below 180 or above
    // 540. At size 150 a step is 880 / 150 px across (1.72848 units a side) or 600 / 150 px up
    // and down (2.35702 units along both axes).
    const float a = 1.72848f;
    const float u = 2.35702f;
    const struct {
        const char* name;
        platform::Vector2 finger;
        platform::Vector3 moved;
    } cases[] = {
        {"left", {100, 360}, {a, -a, 0}},
        {"right", {1200, 360}, {-a, a, 0}},
        {"top", {640, 600}, {u, u, 0}},
        {"bottom", {640, 100}, {-u, -u, 0}},
        {"top left", {100, 600}, {a + u, u - a, 0}},
        {"bottom right", {1200, 100}, {-a - u, a - u, 0}},
        {"outside the zones", {640, 360}, {}},
        {"just inside the middle", {160, 180}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCamera();
        LookAt(120, 120);
        const platform::Vector3 start = camera().targetPosition;
        camera().SetEnableUserInput(true, true);
        Enter(State::Dragging);
        // The finger's own drag is not a pan while a building is dragged.
        Touch(Type::TOUCH_MOVE, {640, 360});
        Touch(Type::TOUCH_MOVE, c.finger);
        Frames(1);
        EXPECT_EQ(StateOf(), State::Dragging);
        ExpectMoved(start, c.moved);
        Frames(1);
        ExpectMoved(start, c.moved * 2.0f);
    }
}

TEST_F(KXCameraMotionTest, WhileStoppingWithABuildingTheInteractionStripIsKeptOnScreen) {
    // The strip's screen point has its origin top-left; its margins are width / 5 (256) at the
    // sides and 5 x (height / 8) (450) from the top.
    const struct {
        const char* name;
        platform::Vector2 strip;
        float focusX;
        bool free;
        platform::Vector3 moved;
        State state;
    } cases[] = {
        {"near the left", {100, 300}, 120, false, {2, -2, 0}, State::Stopping},
        {"near the right", {1200, 300}, 120, false, {-2, 2, 0}, State::Stopping},
        {"low on the screen", {640, 600}, 120, false, {-4, -4, 0}, State::Stopping},
        {"low and left", {100, 600}, 120, false, {-2, -6, 0}, State::Stopping},
        {"well placed", {640, 300}, 120, false, {}, State::AtRest},
        {"a focus outside the town leaves it be", {100, 300}, 240.4f, false, {}, State::AtRest},
        {"unless the camera is free", {100, 300}, 240.4f, true, {2, -2, 0}, State::Stopping},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCamera();
        camera().freeCameraMode = c.free;
        LookAt(c.focusX, 120);
        const platform::Vector3 start = camera().targetPosition;
        const platform::Vector3 strip = SceneCamera().ScreenToWorldPoint(
            platform::Vector3(c.strip.x, static_cast<float>(kHeight) - c.strip.y, 0));
        camera().SetEnableUserInput(true, true, strip);
        Enter(State::Stopping);
        Frames(1);
        EXPECT_EQ(StateOf(), c.state);
        ExpectMoved(start, c.moved);
    }
}

}  // namespace
}  // namespace town::test
