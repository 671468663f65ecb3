/*
 * Checks the toolkit's 2D bodies through their effects: the physics shape each kind makes, the
 * press state kept between touch events, hit testing through the main view, and following a
 * sprite's mesh. The fixture builds a body under the main view and records the name of each event
 * its dispatcher fires, in order. The tests then drive the body with touch events, enabling or
 * frames, and compare the recorded names, the press flag or the place in the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ZN2DCapsule.h"
#include "gui/toolkit/ZN2DCircle.h"
#include "gui/toolkit/ZN2DEllipse.h"
#include "gui/toolkit/ZN2DGear.h"
#include "gui/toolkit/ZN2DNGon.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/ZN2DRoundedRectangle.h"
#include "gui/toolkit/ZN2DSolidArc.h"
#include "gui/toolkit/ZN2DWorld.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "platform/engine/Screen.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

using Quen::ZNEvent;

class ZN2DBodyTest : public MainViewFixture {
  protected:
    // A body of type T under the main view at the origin, set up before it wakes.
    template <class T>
    std::shared_ptr<T> Make(const std::function<void(T&)>& setUp = nullptr) {
        auto body = MakeUnderView<T>("body", setUp);
        // The listener is keyed to the fixture and answers false, so it only notes the event's
        // name; heard_ keeps the order of delivery.
        body->EventDispatch.AddListener(
            Quen::ZNEventDispatcher::ListenerType::Keyed(this, [this](ZNEvent& e) {
                heard_.push_back(ZNEvent::TypeName(e.type));
                return false;
            }));
        return body;
    }
    bool Contains(ZN2DBody& body, platform::Vector2 p) {
        // Asks the first fixture only and dereferences body.body, so that pointer must be checked
        // before the call.
        return body.body->Fixtures().front()->Shape().Contains(p);
    }

    std::vector<std::string> heard_;
};

TEST_F(ZN2DBodyTest, EachShapeMakesItsBodyInWorldUnits) {
    struct Case {
        const char* name;
        std::shared_ptr<ZN2DBody> body;
        platform::Vector2 inside;
        platform::Vector2 outside;
    };
    auto rect = [](ZN2DRectangle& r) { r.size = platform::Vector2(200, 80); };
    // The points bracket an edge: 200 px is 2 units, so the half width is 1, with 0.99 inside and
    // 1.01 outside. The rounded rectangle's outside point (0.999, 0.374) would lie in a plain 2 x
    // 0.75 box and is lost only to the corner. The arc's two points are both about 0.4 from the
    // centre, so only the angle tells them apart.
    const Case cases[] = {
        {"rectangle 200 x 80 px is 2 x 0.8", Make<ZN2DRectangle>(rect), {0.99f, 0.39f}, {1.01f, 0}},
        {"rectangle height", Make<ZN2DRectangle>(rect), {0, -0.39f}, {0, 0.41f}},
        {"circle of radius 0.5 units", Make<ZN2DCircle>(), {0.49f, 0}, {0.51f, 0}},
        {"capsule 2 high", Make<ZN2DCapsule>(), {0, 0.99f}, {0, 1.01f}},
        {"ellipse 2 by 1", Make<ZN2DEllipse>(), {1.9f, 0}, {0, 1.01f}},
        {"pentagon of size 1", Make<ZN2DNGon>(), {0.95f, 0}, {1.01f, 0}},
        {"gear of radius 0.5", Make<ZN2DGear>(), {0, 0}, {0.8f, 0}},
        {"rounded 2 x 0.75", Make<ZN2DRoundedRectangle>(), {0.99f, 0}, {0.999f, 0.374f}},
        {"arc of 15 degrees at 45", Make<ZN2DSolidArc>(), {0.28f, 0.28f}, {0.4f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.body->body, nullptr);
        EXPECT_TRUE(Contains(*c.body, c.inside));
        EXPECT_FALSE(Contains(*c.body, c.outside));
        EXPECT_EQ(c.body->body->bodyType, platform::BodyType::Kinematic);
    }
}

TEST_F(ZN2DBodyTest, DisablingAPressedBodySendsOneResetAndAnIdleOneNothing) {
    auto body = Make<ZN2DRectangle>();
    ZNEvent begin;
    begin.type = ZNEvent::TOUCH_BEGIN;
    body->TouchEvent(begin);
    EXPECT_TRUE(body->touchInProgress);
    // The press ends here with one RESET; the second disabling finds no touch in progress and
    // sends nothing.
    body->SetEnabled(false);
    body->SetEnabled(true);
    body->SetEnabled(false);
    EXPECT_EQ(heard_, (std::vector<std::string>{"TOUCH_BEGIN", "RESET"}));
    EXPECT_FALSE(body->touchInProgress);
}

TEST_F(ZN2DBodyTest, DeliveredResetClearsThePressAndReachesTheListeners) {
    auto body = Make<ZN2DRectangle>();
    ZNEvent begin;
    begin.type = ZNEvent::TOUCH_BEGIN;
    body->TouchEvent(begin);
    ZNEvent reset;
    reset.type = ZNEvent::RESET;
    body->TouchEvent(reset);
    EXPECT_FALSE(body->touchInProgress);
    EXPECT_EQ(heard_, (std::vector<std::string>{"TOUCH_BEGIN", "RESET"}));
}

TEST_F(ZN2DBodyTest, DisabledBodyUnderTheFingerIsNotOffered) {
    auto body = Make<ZN2DRectangle>();
    RunFrames(1);
    EXPECT_EQ(view_->RayHit(platform::Vector2(640, 360)).size(), 1u);
    body->SetEnabled(false);
    // The physics world still finds the disabled body, so it is RayHit that leaves it out.
    EXPECT_EQ(view_->_2DWorld()->World().QueryPoint(platform::Vector2()).size(), 1u);
    EXPECT_TRUE(view_->RayHit(platform::Vector2(640, 360)).empty());
}

TEST_F(ZN2DBodyTest, BodyFollowsItsSpritesMeshAtTheEndOfTheFrame) {
    auto body = Make<ZN2DRectangle>([](ZN2DRectangle& r) {
        auto sprite = r.sceneObject()->AddComponent<ZNSprite>();
        // A pivot at the top-left corner: the drawn mesh is centred half a size down-right.
        sprite->SetPivot(SpritePivot::UpperLeft);
    });
    RunFrames(1);
    EXPECT_EQ(body->body->Position().ToString(), "(0.3, -0.3)");
    body->transform()->SetPosition(platform::Vector3(2, 1, 0));
    // Fired by hand, with no further frame: the new position (2, 1) plus the mesh offset (0.3,
    // -0.3) gives (2.3, 0.7).
    body->sprite->MeshUpdateEvent.FireEvent();
    EXPECT_EQ(body->body->Position().ToString(), "(2.3, 0.7)");
    // One world unit is 80 px around the screen centre (640, 360), so this aims at (2.32, 0.68),
    // just beside the body's centre.
    EXPECT_EQ(view_->RayHit(platform::Vector2(640 + 2.32f * 80, 360 + 0.68f * 80)).size(), 1u);
}

}  // namespace
}  // namespace town::test
