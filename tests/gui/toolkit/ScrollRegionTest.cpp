/*
 * Follows a scroll region and the portal, a sub view of the main view, that it makes for its
 * content. The portal comes up over two frames: the main view starts and the portal is made in the
 * first, and the portal itself starts in the second. Tests that need a working portal therefore
 * run two frames before they use it. They then cover its placement, touches, hiding and showing,
 * removal, and the move of child objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUISubView.h"
#include "gui/toolkit/ScrollRegion.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

class ScrollRegionTest : public EngineFixture {
  protected:
    void SetUp() override {
        platform::Screen::SetResolution(1280, 720);
        view_ = GUIMainView::GetInstance();
    }
    void TearDown() override {
        platform::Screen::Reset();
        // The factor is static and depends on the resolution, so it would otherwise carry over to
        // the next test.
        GUIView::ResetResolutionFactor();
        EngineFixture::TearDown();
    }
    std::shared_ptr<ScrollRegion> MakeRegion(platform::Vector3 at) {
        auto object = platform::SceneObject::Create("region");
        object->SetParent(view_->sceneObject(), false);
        // The node is placed before the region component is added, so the component never sees
        // another position.
        object->transform().SetPosition(at);
        return object->AddComponent<ScrollRegion>();
    }
    void Listen(ReadyEventDispatcher& event, const std::string& what) {
        // The number tells apart listeners that share this owner: 10 while nothing has been heard,
        // 11 after one event.
        event.AddListener(ReadyEventDispatcher::ListenerType::Keyed(
            this, [this, what] { heard_.push_back(what); }, static_cast<int>(heard_.size()) + 10));
    }

    GUIMainView* view_ = nullptr;
    std::vector<std::string> heard_;
};

TEST_F(ScrollRegionTest, RegionEnabledBeforeTheMainViewStartsIsReadyAfterItsPortalStarts) {
    auto region = MakeRegion(platform::Vector3(-1.0f, -0.5f, 0.0f));
    Listen(region->ReadyEvent, "region ready");
    EXPECT_EQ(region->subView, nullptr);
    RunFrames(1);  // the main view starts and the portal is made
    ASSERT_NE(region->subView, nullptr);
    EXPECT_TRUE(region->mainViewReady);
    // The main view alone is not enough; the event waits until the portal has started too.
    EXPECT_EQ(heard_, std::vector<std::string>{});
    RunFrames(1);  // the portal starts
    EXPECT_TRUE(region->subViewReady);
    EXPECT_EQ(heard_, std::vector<std::string>{"region ready"});
    // Added after the event has fired, this listener is called at once, so code that comes late
    // does not wait forever.
    Listen(region->ReadyEvent, "late listener");
    EXPECT_EQ(heard_, (std::vector<std::string>{"region ready", "late listener"}));
    // The node marks the lower-left corner; 200 x 100 pixels are 2 x 1 units.
    EXPECT_EQ(region->worldRect, platform::Rect(-1.0f, -0.5f, 2.0f, 1.0f));
    EXPECT_EQ(region->subView->viewRect, region->worldRect);
    EXPECT_EQ(region->subView->region, region.get());
}

TEST_F(ScrollRegionTest, PortalFollowsTheNodeOnlyWhenMatchedAgain) {
    auto region = MakeRegion(platform::Vector3(0.0f, 0.0f, 0.0f));
    RunFrames(2);
    region->transform()->SetPosition(platform::Vector3(1.0f, 1.0f, 0.0f));
    RunFrames(1);
    // Moving the node alone leaves the portal where it was; a caller that moves a region has to
    // call MatchSubView itself.
    EXPECT_EQ(region->subView->viewRect.x, 0.0f);
    region->MatchSubView();
    EXPECT_EQ(region->subView->viewRect, platform::Rect(1.0f, 1.0f, 2.0f, 1.0f));
}

TEST_F(ScrollRegionTest, TouchInsideTheRegionReachesScrollEvent) {
    auto region = MakeRegion(platform::Vector3(-1.0f, -0.5f, 0.0f));
    RunFrames(2);
    std::vector<std::string> types;
    region->ScrollEvent.AddListener(
        Quen::ZNEventDispatcher::ListenerType::Keyed(this, [&](Quen::ZNEvent& e) {
            types.push_back(Quen::ZNEvent::TypeName(e.type));
            return true;
        }));
    // The middle of a 1280 x 720 screen is the world origin, inside the region from -1 to 1 and
    // -0.5 to 0.5. At 100 pixels per unit the tap at (100, 100) lies more than five units to the
    // left, so it is not reported.
    view_->BroadcastEvent(platform::Vector2(640.0f, 360.0f), Quen::ZNEvent::TOUCH_BEGIN);
    view_->BroadcastEvent(platform::Vector2(100.0f, 100.0f), Quen::ZNEvent::TAP);
    EXPECT_EQ(types, std::vector<std::string>{"TOUCH_BEGIN"});
}

TEST_F(ScrollRegionTest, DisablingHidesAndUnlistsThePortalAndEnablingBringsItBack) {
    auto region = MakeRegion(platform::Vector3(-1.0f, -0.5f, 0.0f));
    RunFrames(2);
    // Disabling only deactivates the portal and takes it off the main view's list, so this pointer
    // stays valid and enabling must bring back the same object.
    GUISubView* portal = region->subView;
    EXPECT_TRUE(region->Visible());
    region->SetEnabled(false);
    EXPECT_TRUE(view_->subViews.empty());
    EXPECT_FALSE(portal->sceneObject()->activeSelf());
    region->SetEnabled(true);
    EXPECT_EQ(region->subView, portal);
    EXPECT_EQ(view_->subViews, std::vector<GUISubView*>{portal});
    EXPECT_TRUE(portal->sceneObject()->activeSelf());
    region->SetVisible(false);
    EXPECT_FALSE(region->Visible());
    // Copied now, because the portal is destroyed along with its region and can't be asked for its
    // name afterwards.
    std::string portalName = portal->sceneObject()->name();
    platform::SceneObject::DestroyImmediate(region->sceneObject());
    RunFrames(1);
    EXPECT_EQ(view_->sceneObject()->FindInChildren(portalName), nullptr);
    EXPECT_TRUE(view_->subViews.empty());
}

TEST_F(ScrollRegionTest, ChildrenMoveBelowThePortalAndStayActive) {
    auto region = MakeRegion(platform::Vector3(-1.0f, -0.5f, 0.0f));
    auto child = platform::SceneObject::Create("content");
    child->SetParent(region->sceneObject(), false);
    RunFrames(2);
    // The region's children become children of the portal's object, and the region's own node is
    // left without any.
    region->MoveChildrenToSubView();
    EXPECT_EQ(child->parentObject(), region->subView->sceneObject());
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(region->sceneObject()->childCount(), 0);
}

}  // namespace
}  // namespace town::test
