// Picking the world objects under a touch and grabbing one to move it: the order the scene
// finds them in, the ranking by selection priority and nearness to the camera, the guided-play
// whitelist and the filter.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/modes/SelectionPrioritizer.h"
#include "support/SimulatedKeys.h"
#include "support/TerrainFixture.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Scene.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/CoreEntity.h"

namespace town::test {
namespace {

using platform::Ray;
using platform::Vector2;
using platform::Vector3;

// A 12 x 12-sector ground (world 0 .. 1440) under an orthographic camera at (700, 700) 100 units
// below it, looking up and a little aside: one pixel per world unit, and the ray through a ground
// point starts 10 units short of it in x and y, as a slanted view's rays do. Objects are picked
// by their footprints.
class SessionPickingTest : public TerrainFixture {
  protected:
    void SetUp() override {
        TerrainFixture::SetUp();
        platform::Screen::SetResolution(1280, 720);
        Layout layout;
        layout.width = 12;
        layout.height = 12;
        AddStandardSheets(layout, {TerrainNode{0, 0, 3}});
        terrain_ = MakeTerrain();
        world_ = std::make_shared<Simulation>();
        world_->scene = std::make_shared<Scene>(*terrain_, 5);
        eye_ = platform::SceneObject::Create("eye");
        sceneCamera_ = eye_->AddComponent<platform::Camera>();
        // The world camera places its scene camera as it is made; the view is set after it.
        camera_ = std::make_shared<KXCamera>(sceneCamera_.get());
        sceneCamera_->orthographic = true;
        sceneCamera_->orthographicSize = 360;
        eye_->transform().SetPosition({700, 700, -100});
        eye_->transform().LookAt({710, 710, 0});
    }
    void TearDown() override {
        eye_.reset();
        engine_.Shutdown();
        platform::Screen::Reset();
        TerrainFixture::TearDown();
    }

    // An object at position whose square footprint reaches half a side from it, filed at once.
    Simulated& Add(Vector2 position, float half, int32_t did = 1) {
        Blueprint blueprint;
        blueprint.Invariable().SetItem("did", did);
        AddSimulatedKeys(blueprint.Invariable());
        blueprint.Invariable().SetItem(
            "footprint", Value::FromObject(std::make_shared<AlignedBox>(-half, half, -half, half)));
        auto core = std::make_shared<CoreEntity>(Identity("o" + std::to_string(objects_.size())),
                                                 blueprint);
        objects_.push_back(std::make_unique<Simulated>(*world_, core, position));
        objects_.back()->SetUseFootprintIntersection(true);
        world_->Scene()->Add(*objects_.back());
        world_->Scene()->OnUpdate(objects_);
        return *objects_.back();
    }

    // The screen pixel over the ground point.
    Vector2 Pixel(Vector2 ground) const {
        const Vector3 screen = sceneCamera_->WorldToScreenPoint(Vector3(ground.x, ground.y, 0));
        return Vector2(screen.x, screen.y);
    }

    // Where the ray meets the ground.
    static Vector2 OnGround(const Ray& ray) {
        const Vector3 hit = ray.GetPoint(-ray.origin.z / ray.direction.z);
        return Vector2(hit.x, hit.y);
    }

    std::vector<Simulated*> Under(Vector2 ground, const Session::SimulatedFilter& filter = {}) {
        Ray ray;
        return Session::FindSimulatedsUnderPoint(filter, *world_, *camera_, Pixel(ground), ray);
    }
    Simulated* Best(Vector2 ground, const Session::SimulatedFilter& filter = {}) {
        Session::SelectionPrioritizer prioritizer(sceneCamera_.get());
        Ray ray;
        return Session::FindBestSimulatedUnderPoint(prioritizer, filter, *world_, *camera_,
                                                    Pixel(ground), ray);
    }

    static void MakeGrabbable(Simulated& simulated) {
        simulated.InteractionState().SetInteractions(true, true, true, false, nullptr, nullptr);
    }
    // A touch event at the screen pixel over the ground point.
    KXGUIEvent TouchAt(Vector2 ground) const {
        KXGUIEvent evt(nullptr);
        evt.position = Pixel(ground);
        return evt;
    }
    Session& GameSession() {
        session_.SetTheGame(std::make_shared<Game>());
        session_.TheGame()->simulation = world_;
        session_.TheCamera = camera_;
        return session_;
    }

    platform::Engine engine_{std::make_shared<platform::FixedStepClock>(0.1)};
    std::unique_ptr<Terrain> terrain_;
    std::shared_ptr<Simulation> world_;
    std::vector<std::unique_ptr<Simulated>> objects_;
    platform::SceneObjectPtr eye_;
    std::shared_ptr<platform::Camera> sceneCamera_;
    std::shared_ptr<KXCamera> camera_;
    Session session_;
};

TEST_F(SessionPickingTest, TheRayIsWrittenAndObjectsComeNearestToItsOriginFirst) {
    Simulated& near = Add({400, 400}, 50);
    Simulated& far = Add({440, 440}, 100);
    Add({900, 900}, 50);  // elsewhere
    Ray ray;
    const std::vector<Simulated*> found =
        Session::FindSimulatedsUnderPoint(nullptr, *world_, *camera_, Pixel({410, 410}), ray);
    EXPECT_EQ(found, (std::vector<Simulated*>{&near, &far}));
    EXPECT_NEAR(OnGround(ray).x, 410.0f, 0.01f);
    EXPECT_NEAR(OnGround(ray).y, 410.0f, 0.01f);
    EXPECT_TRUE(Under({1200, 1200}).empty());
}

TEST_F(SessionPickingTest, TheBestIsTheLowestPriorityThenTheNearestToTheCamera) {
    // The scene lists first the object nearer the touch; the camera stands nearer the other.
    Simulated& touched = Add({400, 400}, 50);
    Simulated& cameraSide = Add({440, 440}, 100);
    ASSERT_EQ(Under({410, 410}).front(), &touched);
    EXPECT_EQ(Best({410, 410}), &cameraSide);
    touched.SetSelectionPriorityBaggage(-1);
    EXPECT_EQ(Best({410, 410}), &touched);
    EXPECT_EQ(Best({1200, 1200}), nullptr);
}

TEST_F(SessionPickingTest, OfEqualsTheFirstListedIsBest) {
    // Mirrored about the line through the camera, the ray and the touch: equally far from both.
    Add({400, 440}, 60);
    Add({440, 400}, 60);
    const std::vector<Simulated*> found = Under({420, 420});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(Best({420, 420}), found.front());
}

TEST_F(SessionPickingTest, AWhitelistAndTheFilterNarrowThePick) {
    Simulated& first = Add({400, 400}, 50, 1);
    Simulated& second = Add({440, 440}, 100, 2);
    const auto notFirst = [&](const Simulated& simulated) { return &simulated == &first; };
    EXPECT_EQ(Under({410, 410}, notFirst), (std::vector<Simulated*>{&second}));
    EXPECT_EQ(Best({410, 410}, notFirst), &second);

    world_->WhitelistSimulated(first.Id());
    EXPECT_EQ(Under({410, 410}), (std::vector<Simulated*>{&first}));
    EXPECT_EQ(Best({410, 410}), &first);
    EXPECT_TRUE(Under({410, 410}, notFirst).empty());
    world_->UnWhitelistSimulated(first.Id());
    world_->WhitelistSimulated(2);
    EXPECT_EQ(Under({410, 410}), (std::vector<Simulated*>{&second}));
}

TEST_F(SessionPickingTest, AnAlreadySelectedObjectIsFoundOnlyWhenPickedAndNotFilteredOut) {
    Simulated& selected = Add({400, 400}, 50);
    Add({440, 440}, 100);
    const auto isSelected = [&](const Simulated& simulated) { return &simulated == &selected; };
    struct Case {
        const char* name;
        Vector2 ground;
        Session::SimulatedFilter filter;
        bool selectedGiven;
        Simulated* expected;
    };
    const Case cases[] = {
        {"under the touch", {410, 410}, nullptr, true, &selected},
        {"filtered out", {410, 410}, isSelected, true, nullptr},
        {"elsewhere", {530, 530}, nullptr, true, nullptr},
        {"none selected", {410, 410}, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ray ray;
        EXPECT_EQ(Session::FindAlreadySelected(c.filter, *world_, *camera_, Pixel(c.ground), ray,
                                               c.selectedGiven ? &selected : nullptr),
                  c.expected);
        EXPECT_NEAR(OnGround(ray).x, c.ground.x, 0.01f);
    }
}

TEST_F(SessionPickingTest, AGrabPostsTheEventSelectsTheObjectAndMovesItInTheEditMode) {
    Simulated& first = Add({400, 400}, 50);
    Simulated& second = Add({440, 440}, 100);
    MakeGrabbable(first);
    MakeGrabbable(second);
    Session& session = GameSession();
    const KXGUIEvent touch = TouchAt({410, 410});
    // The event's own ray picks the object nearest to its origin.
    ASSERT_TRUE(Session::TryGrabSimulated(session, touch));
    EXPECT_EQ(session.TheGame()->selected, &first);
    const auto posted = session.CheckAsyncRequest("CurrentGuiEventInfo").AsObject<KXGUIEvent>();
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->position, touch.position);
    const std::vector<Session::StateChangeRequest> queued = session.QueuedStateChanges();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].state, "MoveBuildingInEdit");
    EXPECT_TRUE(queued[0].changeContext);
    // A list goes on with its first object.
    EXPECT_TRUE(
        Session::TryGrabSimulated(session, std::vector<Simulated*>{&second, &first}, touch));
    EXPECT_EQ(session.TheGame()->selected, &second);
}

TEST_F(SessionPickingTest, AGrabIsRefusedForAnUngrabbableObjectUnderAWhitelistOrForNoObject) {
    Simulated& object = Add({400, 400}, 50);
    Session& session = GameSession();
    const KXGUIEvent touch = TouchAt({410, 410});
    struct Case {
        const char* name;
        bool grabbable;
        bool whitelisted;
    };
    const Case cases[] = {
        {"not grabbable", false, false},
        {"whitelisted itself", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.grabbable) MakeGrabbable(object);
        if (c.whitelisted) world_->WhitelistSimulated(object.Id());
        EXPECT_FALSE(Session::TryGrabSimulated(session, touch));
        EXPECT_FALSE(Session::TryGrabSimulated(session, object, touch));
        EXPECT_EQ(session.TheGame()->selected, nullptr);
        EXPECT_TRUE(session.CheckAsyncRequest("CurrentGuiEventInfo").IsNull());
        EXPECT_TRUE(session.QueuedStateChanges().empty());
        if (c.whitelisted) world_->UnWhitelistSimulated(object.Id());
        object.InteractionState().Clear();
    }
    MakeGrabbable(object);
    EXPECT_FALSE(Session::TryGrabSimulated(session, TouchAt({1200, 1200})));
    EXPECT_FALSE(Session::TryGrabSimulated(session, std::vector<Simulated*>{}, touch));
    EXPECT_TRUE(session.QueuedStateChanges().empty());
}

}  // namespace
}  // namespace town::test
