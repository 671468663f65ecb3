/*
 * Checks how the static resolution factor, the main view, its portals and its anchors answer to
 * screen size, dpi and touches. The engine tests set the screen first, ask GetInstance for the
 * view and then run a frame, because the view takes its values as it starts. The GUISubViewTest
 * cases use the touch fixture instead: they open portals, play touch scripts at them and log who
 * is offered an event and in what order. Screen, factor and folders are process-wide state, so the
 * tests that change them here put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUISubView.h"
#include "gui/toolkit/ScreenAnchor.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/services/Folders.h"
#include "support/EngineFixture.h"
#include "support/GuiTouchFixture.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

TEST(GUIViewTest, ResolutionFactorScalesTheDesignResolutionToTheScreen) {
    struct Case {
        int width;
        int height;
        float expected;
    };
    // Against 800 x 600 the larger of the two ratios counts: 1280 x 720 gives 1280 / 800 = 1.6
    // rather than 720 / 600 = 1.2, and 600 x 1000 gives 1000 / 600 rather than 600 / 800. The
    // sizes 2048 x 1536 and 1080 x 1920 come out above their larger ratios, 2.56 and 3.2.
    const Case cases[] = {
        {800, 600, 1.0f},      {1024, 768, 1.28f},    {1280, 720, 1.6f},
        {1920, 1080, 2.4f},    {2048, 1536, 3.4104f}, {600, 1000, 1000.0f / 600.0f},
        {1080, 1920, 5.3287f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        platform::Screen::SetResolution(c.width, c.height);
        EXPECT_NEAR(GUIView::ResolutionScaleFactor(), c.expected, 1e-4f);
        // The static is read after the call and must hold the same factor the call returned.
        EXPECT_NEAR(GUIView::RESOLUTION_FACTOR, c.expected, 1e-4f);
    }
    GUIView::ResetResolutionFactor();
    EXPECT_EQ(GUIView::RESOLUTION_FACTOR, -1.0f);
    platform::Screen::Reset();
}

// A main view made by GetInstance on a plain engine (no host, so no gestures).
class GUIViewEngineTest : public EngineFixture {
  protected:
    // The screen size and the factor outlive the engine, so without this the next test would begin
    // with the last resolution set here.
    void TearDown() override {
        platform::Screen::Reset();
        GUIView::ResetResolutionFactor();
        EngineFixture::TearDown();
    }
};

TEST_F(GUIViewEngineTest, DragRadiusFollowsTheEffectiveDpiWhenTheMainViewStarts) {
    struct Case {
        int width;
        int height;
        float dpi;
        float expected;
    };
    // The radii behind these squares are 27.5, 160 and 55. The second is half of the 320 dpi
    // given; with a dpi of 0 the radius follows from the screen size, and 1920 x 1200 gets twice
    // that of 1280 x 720.
    const Case cases[] = {
        {1280, 720, 0.0f, 756.25f},
        {1920, 1080, 320.0f, 25600.0f},
        {1920, 1200, 0.0f, 3025.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        platform::Screen::SetResolution(c.width, c.height);
        platform::Screen::SetDpi(c.dpi);
        GUIMainView* view = GUIMainView::GetInstance();
        RunFrames(1);
        EXPECT_FLOAT_EQ(GUIMainView::FINGER_DRAG_RADIUS_SQR, c.expected);
        // The radius is set when a main view starts, so each case needs a new view. Destroying
        // this one at once keeps the next GetInstance from returning it.
        platform::SceneObject::DestroyImmediate(view->sceneObject());
    }
    EXPECT_TRUE(
        logs().Contains(platform::LogLevel::Warning, "No GUIMainView in scene, creating one"));
}

TEST_F(GUIViewEngineTest, SecondMainViewDestroysItselfAndTheFirstStays) {
    GUIMainView* first = GUIMainView::GetInstance();
    auto other = platform::SceneObject::Create("other");
    auto second = other->AddComponent<GUIMainView>();
    // The frame lets both views start. The pointer in second still holds the component, so it can
    // be asked afterwards whether it was destroyed.
    RunFrames(1);
    EXPECT_EQ(GUIMainView::GetInstance(), first);
    EXPECT_TRUE(second->IsDestroyed());
}

TEST_F(GUIViewEngineTest, AnchorsSnapToTheirCameraPointsOncePerFrame) {
    platform::Screen::SetResolution(1280, 720);
    GUIMainView* view = GUIMainView::GetInstance();
    RunFrames(1);  // the view starts: orthographic size 4.5, half width 8
    EXPECT_FLOAT_EQ(view->Cam()->orthographicSize, 4.5f);
    struct Case {
        SpritePivot pivot;
        const char* expected;
    };
    const Case cases[] = {
        {SpritePivot::UpperLeft, "(-8.00, 4.50, 0.00)"},
        {SpritePivot::LowerRight, "(8.00, -4.50, 0.00)"},
        {SpritePivot::MiddleRight, "(8.00, 0.00, 0.00)"},
        {SpritePivot::UpperCenter, "(0.00, 4.50, 0.00)"},
        {SpritePivot::MiddleCenter, "(0.00, 0.00, 0.00)"},
    };
    std::vector<std::shared_ptr<ScreenAnchor>> anchors;
    for (const Case& c : cases) {
        auto object = platform::SceneObject::Create("anchor");
        // Inactive until the pivot is set, so the anchor cannot wake with its default one. The
        // start at (3, 3, 3) matches none of the expected points, so a pass proves that the anchor
        // moved, in z too.
        object->SetActive(false);
        object->SetParent(view->sceneObject(), false);
        object->transform().SetLocalPosition(platform::Vector3(3, 3, 3));
        auto anchor = object->AddComponent<ScreenAnchor>();
        anchor->anchor = c.pivot;
        object->SetActive(true);
        anchors.push_back(anchor);
    }
    // Five anchors share a single entry in refreshEvent, and the next frame must use it up.
    EXPECT_EQ(view->refreshEvent.Count(), 1u);
    RunFrames(1);
    EXPECT_TRUE(view->refreshEvent.Empty());
    for (size_t i = 0; i < anchors.size(); ++i) {
        char text[64];
        platform::Vector3 p = anchors[i]->transform()->position();
        // Without the added 0.0f a negative zero would print as -0.00 and miss the expected text.
        std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x + 0.0f, p.y + 0.0f, p.z + 0.0f);
        EXPECT_EQ(std::string(text), cases[i].expected) << i;
    }
}

TEST_F(GUIViewEngineTest, QualityReloadResizesEveryOpenView) {
    TempFolder temp;
    // An empty settings object is enough for the load to finish. The folders must point at it
    // before the Init calls below run.
    temp.Write("content/StreamingAssets/quality_settings.json", "{}");
    platform::Folders::SetContentFolder(temp.Join("content"));
    platform::Folders::SetPersistentDataPath(temp.Join("data"));
    MVUtils::Init();
    CommonUtils::ResetState();
    platform::Screen::SetResolution(1280, 720);
    GUIMainView* view = GUIMainView::GetInstance();
    RunFrames(1);
    GUISubView* sub = view->CreateSubView();
    sub->SetPortal(platform::Rect(-2.0f, -1.0f, 4.0f, 2.0f));
    EXPECT_NEAR(sub->Cam()->rect.height, 2.0f / 9.0f, 1e-5f);  // of a 9-unit-high view
    platform::Screen::SetResolution(1024, 768);                // the factor becomes 1.28
    // The reload happens with both views already open and must bring both cameras to the new size:
    // 7.68 / 1.28 = 6 is half of a view 12 units high.
    CommonUtils::Init();
    EXPECT_TRUE(CommonUtils::isLoaded);
    EXPECT_FLOAT_EQ(view->Cam()->orthographicSize, 7.68f / 1.28f);
    // The portal keeps its 2 units, now of a 12-unit-high view.
    EXPECT_NEAR(sub->Cam()->rect.height, 1.0f / 6.0f, 1e-5f);
    CommonUtils::ResetState();
    platform::Folders::Reset();
}

class GUISubViewTest : public GuiTouchFixture {};

TEST_F(GUISubViewTest, FourthSubViewDrawsAfterTheOthersIntoItsClippedRectangle) {
    GUISubView* subs[4];
    for (auto& sub : subs) sub = view_->CreateSubView();
    float mainDepth = view_->Cam()->depth;
    EXPECT_EQ(subs[3]->Cam()->depth, mainDepth + 4.0f);
    EXPECT_FLOAT_EQ(subs[3]->transform()->position().z, 84.0f);  // beyond 3 portals of far 20
    subs[3]->SetPortal(platform::Rect(-2.0f, -1.0f, 4.0f, 2.0f));
    host_->Run(1);
    // The main view shows 16 by 9 units on 1280 x 720, so 80 pixels a unit. The portal's left edge
    // is at 640 - 2 * 80 = 480, its lower edge at 360 - 80 = 280, and its size is 320 x 160. The
    // ortho size is half its height of 2 units.
    std::string line = "camera \"" + subs[3]->name() +
                       "\" depth 104.00 ortho 1.00 rect (480.00, 280.00, 320.00, 160.00)";
    EXPECT_NE(renderer_->FrameText().find(line), std::string::npos) << renderer_->FrameText();
}

// Records what the portal's region is offered.
struct RecordingRegion : Quen::ITouchable {
    explicit RecordingRegion(std::vector<std::string>& log) : log_(log) {}
    // With no transform the region has no depth by which the portal could take its turn.
    platform::Transform* tform() override { return nullptr; }
    // Returning false lets the event travel on, which is how it still reaches the final listener
    // after the region.
    bool TouchEvent(Quen::ZNEvent& evt) override {
        log_.push_back(std::string("region:") + Quen::ZNEvent::TypeName(evt.type));
        return false;
    }
    std::vector<std::string>& log_;
};

TEST_F(GUISubViewTest, TouchInsideAPortalReachesTheMainViewsBodiesFirst) {
    std::vector<std::string> regionLog;
    RecordingRegion region(regionLog);
    GUISubView* sub = view_->CreateSubView();
    sub->SetPortal(platform::Rect(-2.0f, -1.0f, 4.0f, 2.0f));
    sub->SetRegion(&region);
    view_->FinalEventListener.ClearListeners();
    view_->FinalEventListener.AddListener(
        EventDispatcher<Quen::ZNEvent&>::ListenerType::Keyed(this, [&](Quen::ZNEvent& e) {
            regionLog.push_back(std::string("final:") + Quen::ZNEvent::TypeName(e.type));
        }));
    front_->EventDispatch.AddListener(
        Quen::ZNEventDispatcher::ListenerType::Keyed(&regionLog, [&](Quen::ZNEvent& e) {
            regionLog.push_back(std::string("front:") + Quen::ZNEvent::TypeName(e.type));
            return false;
        }));
    // The point is the screen's centre, inside the portal's 480 to 800 by 280 to 440 pixels.
    // Neither the front body nor the region consumes the touch, so all three log it.
    Play(R"([{"time": 0.1, "touch": "down", "finger": 0, "x": 640, "y": 360}])", 1);
    EXPECT_EQ(regionLog, (std::vector<std::string>{"front:TOUCH_BEGIN", "region:TOUCH_BEGIN",
                                                   "final:TOUCH_BEGIN"}));
    // The finger is still down: the listeners go before the log does.
    front_->EventDispatch.ClearListeners();
    view_->FinalEventListener.ClearListeners();
    // The region lives on this function's stack and the portal was given its bare address, so it
    // is taken back before the function ends.
    sub->SetRegion(nullptr);
}

// A region placed in the main view at a depth, taking what it is offered as a slot's button
// under the finger would.
struct PlacedRegion : Quen::ITouchable {
    explicit PlacedRegion(float z) : node(platform::SceneObject::Create("list")) {
        node->transform().SetPosition(platform::Vector3(0.0f, 0.0f, z));
    }
    platform::Transform* tform() override { return &node->transform(); }
    bool TouchEvent(Quen::ZNEvent& evt) override {
        seen.push_back(Quen::ZNEvent::TypeName(evt.type));
        // RESET is recorded but not consumed. Consuming the rest keeps those events from whoever
        // comes next in depth.
        return evt.type != Quen::ZNEvent::RESET;
    }
    platform::SceneObjectPtr node;
    std::vector<std::string> seen;
};

// The portal draws over the main view, so it takes its turn at its region's depth, not at the
// depth of its own camera node far behind every screen.
TEST_F(GUISubViewTest, APortalTakesItsTurnAtItsRegionsDepth) {
    using Strings = std::vector<std::string>;
    struct Case {
        const char* name;
        float regionZ;
        Strings region;  // what the portal's region is offered
        Strings front;   // what the consuming body in front of or behind it is offered
    };
    // The body lies between the two depths, and the smaller z is nearer. Both sides consume, so
    // whichever comes first takes the whole tap, and neither the other nor the final listener gets
    // anything.
    const Case cases[] = {
        {"region in front of the body", 0.5f, {"TOUCH_BEGIN", "TOUCH_END", "TAP"}, {}},
        {"region behind the body", 1.5f, {}, {"TOUCH_BEGIN", "TOUCH_END", "TAP"}},
    };
    frontConsumes_ = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacedRegion region(c.regionZ);
        GUISubView* sub = view_->CreateSubView();
        sub->SetPortal(platform::Rect(-2.0f, -1.0f, 4.0f, 2.0f));
        sub->SetRegion(&region);
        seen_.clear();
        Play(R"([{"time": 0.1, "touch": "down", "finger": 0, "x": 640, "y": 360},
                 {"time": 0.15, "touch": "up", "finger": 0, "x": 640, "y": 360}])");
        EXPECT_EQ(region.seen, c.region);
        EXPECT_EQ(TraceOf("front"), c.front);
        EXPECT_TRUE(TraceOf("final").empty());
        // The region ends with this round of the loop, so the portal lets go of it first. The
        // extra frame lets the destruction finish before the next case opens its own portal.
        sub->SetRegion(nullptr);
        platform::SceneObject::Destroy(sub->sceneObject());
        host_->Run(1);
    }
}

}  // namespace
}  // namespace town::test
