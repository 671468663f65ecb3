// The play mode's touches on a small town: which streams of touch events queue a click, which
// leave the touched object set, and the long press that picks a building up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/KXGUIEvent.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/Playing.h"
#include "support/WorldPickingFixture.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"

namespace town::test {
namespace {

using Type = Quen::ZNEvent::TYPE;

// Feeds streams of touch events straight into a play mode and reads the outcome off the session:
// the touched object and the queued click in its properties, the state changes waiting in its
// queue, and its async requests. Objects go by name, so a table row can say where each touch lands
// and what it should leave behind. No frame runs between touches, so results stay put until a test
// clears them. The dragging flag is static and outlives the fixture, which is why tear-down resets
// it.
class PlayingTouchTest : public WorldPickingFixture {
  protected:
    void SetUp() override {
        WorldPickingFixture::SetUp();
        house_ = &Add({400, 400}, 50);
        tree_ = &Add({900, 900}, 50);
        // Only the house gets interactions set. The long-press rows rest on this difference: the
        // same stream queues MoveBuildingInEdit for the house and no state change for the tree.
        house_->InteractionState().SetInteractions(true, true, true, false, nullptr, nullptr);
        GameSession();
    }
    void TearDown() override {
        Session::draggingCamera = false;
        WorldPickingFixture::TearDown();
    }

    // The named object: "house", "tree", or none for empty ground.
    Simulated* Named(const std::string& name) const {
        if (name == "house") return house_;
        if (name == "tree") return tree_;
        return nullptr;
    }
    // Has to agree with the positions given to Add in SetUp. Other names fall through to a point
    // well apart from both objects: 800 units along x from the house and 700 along y from the
    // tree.
    Vector2 Ground(const std::string& name) const {
        if (name == "house") return {400, 400};
        if (name == "tree") return {900, 900};
        return {1200, 200};
    }
    void Touch(Type type, const std::string& at) {
        KXGUIEvent evt = TouchAt(Ground(at));
        evt.type = type;
        playing_.HandleKXGUIEvent(evt, session_);
    }
    std::vector<std::string> Requested() const {
        std::vector<std::string> names;
        for (const auto& change : session_.QueuedStateChanges()) names.push_back(change.state);
        return names;
    }

    Session::Playing playing_;
    Simulated* house_ = nullptr;
    Simulated* tree_ = nullptr;
};

TEST_F(PlayingTouchTest, TouchStreamsQueueAClickOnlyForATapThatBeganAndEndedOnTheObject) {
    struct Step {
        Type type;
        std::string at;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
        // Resolved through Named, as is touching, so an empty string expects a null pointer.
        std::string queued;    // the object whose click waits for the next frame
        std::string touching;  // the object still held as touched
        bool overrideDrag;
        std::vector<std::string> requested;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"tap on the house", {{Type::TOUCH_BEGIN, "house"}, {Type::TOUCH_END, "house"}}, "house", "", false, {}},
        {"tap on empty ground", {{Type::TOUCH_BEGIN, ""}, {Type::TOUCH_END, ""}}, "", "", false, {}},
        {"moved before the end", {{Type::TOUCH_BEGIN, "house"}, {Type::TOUCH_MOVE, "house"}, {Type::TOUCH_END, "house"}}, "", "house", false, {}},
        {"began on the house, ended on the tree", {{Type::TOUCH_BEGIN, "house"}, {Type::TOUCH_END, "tree"}}, "", "", false, {}},
        {"began on the ground, ended on the house", {{Type::TOUCH_BEGIN, ""}, {Type::TOUCH_END, "house"}}, "", "", false, {}},
        {"cancelled", {{Type::TOUCH_BEGIN, "house"}, {Type::TOUCH_CANCEL, "house"}}, "", "", false, {}},
        {"a new touch after a drag forgets the old one", {{Type::TOUCH_BEGIN, "house"}, {Type::TOUCH_MOVE, "house"}, {Type::TOUCH_END, "house"}, {Type::TOUCH_BEGIN, "tree"}, {Type::TOUCH_END, "tree"}}, "tree", "", false, {}},
        {"long press on the grabbable house", {{Type::TOUCH_BEGIN, "house"}, {Type::HOLD, "house"}}, "", "house", true, {"MoveBuildingInEdit"}},
        {"long press on the tree, which cannot be grabbed", {{Type::TOUCH_BEGIN, "tree"}, {Type::HOLD, "tree"}}, "", "tree", true, {}},
        {"long press that drifted off the house", {{Type::TOUCH_BEGIN, "house"}, {Type::HOLD, ""}}, "", "house", false, {}},
        {"long press without a touched object", {{Type::TOUCH_BEGIN, ""}, {Type::HOLD, "house"}}, "", "", false, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One session and one mode serve all rows, so what the last row left goes first. Without
        // this the MoveBuildingInEdit queued by the house's long press would turn up in the tree's
        // row.
        session_.ProcessStateChanges();
        session_.ClearAsyncRequests();
        session_.properties->touchingSim.reset();
        session_.properties->queuedClickedSim.reset();
        session_.TheGame()->selected = nullptr;
        for (const Step& step : c.steps) Touch(step.type, step.at);
        const Session::SessionProperties& properties = *session_.properties;
        EXPECT_EQ(properties.queuedClickedSim.get(), Named(c.queued));
        EXPECT_EQ(properties.touchingSim.get(), Named(c.touching));
        // Only the request's presence is compared here; its value is checked in the long-press
        // test below.
        EXPECT_EQ(!session_.CheckAsyncRequest("override_drag").IsNull(), c.overrideDrag);
        EXPECT_EQ(Requested(), c.requested);
        // Binds only the rows that end in TOUCH_END; a row ending in HOLD or TOUCH_CANCEL passes
        // whatever the flag holds.
        EXPECT_FALSE(Session::draggingCamera && c.steps.back().type == Type::TOUCH_END);
    }
}

TEST_F(PlayingTouchTest, ALongPressOnTheHouseSelectsItAndHandsTheTouchToTheMove) {
    Touch(Type::TOUCH_BEGIN, "house");
    Touch(Type::HOLD, "house");
    EXPECT_EQ(session_.TheGame()->selected, house_);
    EXPECT_TRUE(session_.CheckAsyncRequest("override_drag").AsBool());
    EXPECT_FALSE(session_.CheckAsyncRequest("CurrentGuiEventInfo").IsNull());
    // at() throws on an empty queue, so a missing state change fails the test instead of reading
    // past the end.
    EXPECT_EQ(session_.QueuedStateChanges().at(0).changeContext, true);
}

TEST_F(PlayingTouchTest, TheTouchBeginningRemembersWhereItBegan) {
    Touch(Type::TOUCH_BEGIN, "tree");
    // The start is compared with what Pixel makes of the tree's ground point, not with (900, 900)
    // itself.
    const Vector2 expected = Pixel({900, 900});
    EXPECT_FLOAT_EQ(session_.properties->moveDragStart.x, expected.x);
    EXPECT_FLOAT_EQ(session_.properties->moveDragStart.y, expected.y);
    EXPECT_FALSE(Session::draggingCamera);
    // Beginning a touch is not yet a drag; the first move turns the flag on, here over empty
    // ground.
    Touch(Type::TOUCH_MOVE, "");
    EXPECT_TRUE(Session::draggingCamera);
}

}  // namespace
}  // namespace town::test
