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
#include "support/WorldPickingFixture.h"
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

class SessionPickingTest : public WorldPickingFixture {};

// The touch at (410, 410) lies over the first two objects but not the third. The list must
// therefore hold two, ordered by distance from the ray's origin.
TEST_F(SessionPickingTest, TheRayIsWrittenAndObjectsComeNearestToItsOriginFirst) {
    Simulated& near = Add({400, 400}, 50);
    Simulated& far = Add({440, 440}, 100);
    Add({900, 900}, 50);  // elsewhere
    Ray ray;
    const std::vector<Simulated*> found =
        Session::FindSimulatedsUnderPoint(nullptr, *world_, *camera_, Pixel({410, 410}), ray);
    EXPECT_EQ(found, (std::vector<Simulated*>{&near, &far}));
    // Follows the written ray down to the ground again; it must come out at the touched point to
    // within 0.01.
    EXPECT_NEAR(OnGround(ray).x, 410.0f, 0.01f);
    EXPECT_NEAR(OnGround(ray).y, 410.0f, 0.01f);
    EXPECT_TRUE(Under({1200, 1200}).empty());
}

TEST_F(SessionPickingTest, TheBestIsTheLowestPriorityThenTheNearestToTheCamera) {
    // The scene lists first the object nearer the touch; the camera stands nearer the other.
    Simulated& touched = Add({400, 400}, 50);
    Simulated& cameraSide = Add({440, 440}, 100);
    // Fixes the list order first. When Best then gives the other object, the choice must come from
    // the ranking and not from the place in the list.
    ASSERT_EQ(Under({410, 410}).front(), &touched);
    // Both priorities are still equal here, so nearness to the camera decides.
    EXPECT_EQ(Best({410, 410}), &cameraSide);
    // A lower number wins, and priority is compared before nearness: -1 lifts the object farther
    // from the camera above the nearer one.
    touched.SetSelectionPriorityBaggage(-1);
    EXPECT_EQ(Best({410, 410}), &touched);
    EXPECT_EQ(Best({1200, 1200}), nullptr);
}

TEST_F(SessionPickingTest, OfEqualsTheFirstListedIsBest) {
    // Mirrored about the line through the camera, the ray and the touch: equally far from both.
    Add({400, 440}, 60);
    // The two positions are each other's mirror image across the line x = y, and the touch at
    // (420, 420) lies on that line. No distance can separate them.
    Add({440, 400}, 60);
    const std::vector<Simulated*> found = Under({420, 420});
    ASSERT_EQ(found.size(), 2u);
    // Compared with the front of the list rather than with a named object, since the test does not
    // say which of the two the scene lists first.
    EXPECT_EQ(Best({420, 420}), found.front());
}

TEST_F(SessionPickingTest, AWhitelistAndTheFilterNarrowThePick) {
    Simulated& first = Add({400, 400}, 50, 1);
    Simulated& second = Add({440, 440}, 100, 2);
    // A filter answers true for an object to leave out, so this one removes the first object and
    // keeps the second.
    const auto notFirst = [&](const Simulated& simulated) { return &simulated == &first; };
    EXPECT_EQ(Under({410, 410}, notFirst), (std::vector<Simulated*>{&second}));
    EXPECT_EQ(Best({410, 410}, notFirst), &second);

    // With one id on the whitelist, objects that are not on it are no longer found, although the
    // second still lies under the touch.
    world_->WhitelistSimulated(first.Id());
    EXPECT_EQ(Under({410, 410}), (std::vector<Simulated*>{&first}));
    EXPECT_EQ(Best({410, 410}), &first);
    // The two limits add up: the whitelist leaves only the first object and the filter removes
    // that one, so nothing remains.
    EXPECT_TRUE(Under({410, 410}, notFirst).empty());
    // The first id has to come off before the second goes on, or both objects would be allowed and
    // the list below would hold two.
    world_->UnWhitelistSimulated(first.Id());
    world_->WhitelistSimulated(2);
    EXPECT_EQ(Under({410, 410}), (std::vector<Simulated*>{&second}));
}

TEST_F(SessionPickingTest, AnAlreadySelectedObjectIsFoundOnlyWhenPickedAndNotFilteredOut) {
    Simulated& selected = Add({400, 400}, 50);
    Add({440, 440}, 100);
    // Used as a filter, this rejects the selected object itself, so the second row gets null even
    // with the touch right over it.
    const auto isSelected = [&](const Simulated& simulated) { return &simulated == &selected; };
    struct Case {
        const char* name;
        Vector2 ground;
        Session::SimulatedFilter filter;
        // When false, null is passed as the selection. The result must then be null too, although
        // objects lie under the touch: the call confirms a selection and does not make one.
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
        // Checked in every row, so the ray has to be written even when the answer is null.
        EXPECT_NEAR(OnGround(ray).x, c.ground.x, 0.01f);
    }
}

TEST_F(SessionPickingTest, AGrabPostsTheEventSelectsTheObjectAndMovesItInTheEditMode) {
    Simulated& first = Add({400, 400}, 50);
    Simulated& second = Add({440, 440}, 100);
    // Both objects can be grabbed, so which one is taken depends only on the order of picking.
    MakeGrabbable(first);
    MakeGrabbable(second);
    Session& session = GameSession();
    const KXGUIEvent touch = TouchAt({410, 410});
    // The event's own ray picks the object nearest to its origin.
    ASSERT_TRUE(Session::TryGrabSimulated(session, touch));
    // With these same positions Best gives the second object, the one nearer the camera. A grab
    // goes by the event's ray instead and takes the first.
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
    // The second object stands first in the list and is taken although the other is nearer the
    // ray's origin, so a given list is not sorted again.
    EXPECT_EQ(session.TheGame()->selected, &second);
}

// A refusal must leave the session as it was: nothing selected, no event posted and no state
// change queued.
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
        // This row can be grabbed and is itself on the whitelist, yet it is refused, so being
        // listed does not exempt an object.
        if (c.whitelisted) world_->WhitelistSimulated(object.Id());
        EXPECT_FALSE(Session::TryGrabSimulated(session, touch));
        // The overload that is handed the object directly must refuse as well, so the refusal does
        // not depend on how the object was picked.
        EXPECT_FALSE(Session::TryGrabSimulated(session, object, touch));
        EXPECT_EQ(session.TheGame()->selected, nullptr);
        EXPECT_TRUE(session.CheckAsyncRequest("CurrentGuiEventInfo").IsNull());
        EXPECT_TRUE(session.QueuedStateChanges().empty());
        if (c.whitelisted) world_->UnWhitelistSimulated(object.Id());
        // Takes back what MakeGrabbable set, so the object's interaction state does not carry over
        // from one row to the next.
        object.InteractionState().Clear();
    }
    // Needed again after the rows cleared it. The refusals below can then come only from the lack
    // of an object: bare ground in one case and an empty list in the other.
    MakeGrabbable(object);
    EXPECT_FALSE(Session::TryGrabSimulated(session, TouchAt({1200, 1200})));
    EXPECT_FALSE(Session::TryGrabSimulated(session, std::vector<Simulated*>{}, touch));
    EXPECT_TRUE(session.QueuedStateChanges().empty());
}

}  // namespace
}  // namespace town::test
