// The world camera's state machine driven by scripted touches and frames over the demo terrain:
// every transition, the dropped move, input switched off, and ChangeState's replay rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/KXGUIEvent.h"
#include "presentation/KXCamera.h"
#include "support/WorldCameraFixture.h"

namespace town::test {
namespace {

// Lets a test describe a camera session as a list of steps. Tap, Pinch and Do build the steps, and
// Run turns each into one call on the camera or the base fixture, so a table row can mix touches,
// frames and direct commands in the order they happen.
class KXCameraStatesTest : public WorldCameraFixture {
  protected:
    enum class Op { Touch, Frame, InputOff, AutoPan, Start, Stop };
    // Only Touch steps use the fields after op; Run ignores them for the others.
    struct Step {
        Op op;
        Type type = Type::NULL_;
        platform::Vector2 at;
        // The other finger of a pinch; single touches leave it at the origin.
        platform::Vector2 first;
    };
    // Builds a single-finger event of any type, not just a TAP. Since y stays at 360 unless given,
    // moves that pass only x are purely horizontal.
    static Step Tap(Type type, float x = 640, float y = 360) {
        return {Op::Touch, type, {x, y}, {}};
    }
    // Fingers at (640 -/+ half, 360).
    static Step Pinch(float half) {
        // Pinch(100) puts the fingers at x = 740 and x = 540, 200 px apart; Pinch(150) makes that
        // 300 px.
        return {Op::Touch, Type::PINCH, {640 + half, 360}, {640 - half, 360}};
    }
    static Step Do(Op op) { return {op, Type::NULL_, {}, {}}; }

    void Run(const Step& step) {
        switch (step.op) {
            case Op::Touch:
                Touch(step.type, step.at, step.first);
                break;
            case Op::Frame:
                Frames(1);
                break;
            case Op::InputOff:
                // Nothing switches input back on; the table test relies on NewCamera for a fresh
                // camera in each case.
                camera().SetEnableUserInput(false);
                break;
            case Op::AutoPan:
                // 10 units from the focus, inside the safe zone.
                camera().AutoPanToPosition(platform::Vector2(130, 120), 0.75f);
                break;
            case Op::Start:
                camera().StartCamera();
                break;
            case Op::Stop:
                camera().StopCamera();
                break;
        }
    }
};

TEST_F(KXCameraStatesTest, ScriptedTouchesAndFramesMoveThroughTheStates) {
    // One screen pixel across moves the ground (-0.294628, 0.294628): 40 px is 11.785 units.
    const platform::Vector3 still;
    // Going from 640 to 600 is -40 px, for which the ground point under the finger changes by
    // (11.785, -11.785). The target moves by the opposite amount, so the grabbed point stays under
    // the finger.
    const platform::Vector3 dragged40(-11.78511f, 11.78511f, 0);
    // Two 40 px moves, 640 to 600 and 600 to 560, with a frame between them. The frame matters: a
    // move that arrives while another still waits is lost, so 640, 600, 500 and then one frame
    // gives 40 px, not 140.
    const platform::Vector3 dragged80(-23.57023f, 23.57023f, 0);
    // A row gives the state to start in, the steps, and the state, target shift and zoom expected
    // at the end. The shift is relative to the start, while the zoom is absolute, with 150 meaning
    // unchanged. The first move or pinch of a gesture only sets the reference, so a row needs a
    // second one before anything shifts or zooms.
    const struct {
        const char* name;
        State initial;
        std::vector<Step> steps;
        State state;
        platform::Vector3 moved;
        float zoom;
    } cases[] = {
        {"at rest a touch starts a drag",
         State::AtRest,
         {Tap(Type::TOUCH_BEGIN)},
         State::Dragging,
         still,
         150},
        {"at rest a pinch starts a zoom",
         State::AtRest,
         {Pinch(100)},
         State::ZoomDragging,
         still,
         150},
        {"stopping, a touch starts a drag",
         State::Stopping,
         {Tap(Type::TOUCH_BEGIN)},
         State::Dragging,
         still,
         150},
        {"stopping, a pinch starts a zoom",
         State::Stopping,
         {Pinch(100)},
         State::ZoomDragging,
         still,
         150},
        {"at rest other touches are ignored",
         State::AtRest,
         {Tap(Type::TOUCH_MOVE), Tap(Type::TOUCH_END), Tap(Type::TOUCH_CANCEL),
          Tap(Type::TOUCH_STAY), Tap(Type::TAP), Do(Op::Frame)},
         State::AtRest,
         still,
         150},
        {"a lift ends the drag",
         State::Dragging,
         {Tap(Type::TOUCH_END)},
         State::Stopping,
         still,
         150},
        {"a cancel ends the drag",
         State::Dragging,
         {Tap(Type::TOUCH_CANCEL)},
         State::Stopping,
         still,
         150},
        {"a pinch turns the drag into a zoom",
         State::Dragging,
         {Pinch(100)},
         State::ZoomDragging,
         still,
         150},
        {"dragging ignores a second begin and rests",
         State::Dragging,
         {Tap(Type::TOUCH_BEGIN), Tap(Type::TOUCH_STAY), Do(Op::Frame)},
         State::Dragging,
         still,
         150},
        {"the ground follows the finger",
         State::Dragging,
         {Tap(Type::TOUCH_MOVE, 640), Tap(Type::TOUCH_MOVE, 600), Do(Op::Frame)},
         State::Dragging,
         dragged40,
         150},
        {"a move while a drag waits is dropped",
         State::Dragging,
         {Tap(Type::TOUCH_MOVE, 640), Tap(Type::TOUCH_MOVE, 600), Tap(Type::TOUCH_MOVE, 500),
          Do(Op::Frame)},
         State::Dragging,
         dragged40,
         150},
        {"after the update the next move counts",
         State::Dragging,
         {Tap(Type::TOUCH_MOVE, 640), Tap(Type::TOUCH_MOVE, 600), Do(Op::Frame),
          Tap(Type::TOUCH_MOVE, 560), Do(Op::Frame)},
         State::Dragging,
         dragged80,
         150},
        {"input switched off mid-drag stops it before the step",
         State::Dragging,
         {Tap(Type::TOUCH_MOVE, 640), Tap(Type::TOUCH_MOVE, 600), Do(Op::InputOff), Do(Op::Frame)},
         State::Stopping,
         still,
         150},
        {"input switched off mid-zoom stops it",
         State::ZoomDragging,
         {Pinch(100), Pinch(150), Do(Op::InputOff), Do(Op::Frame)},
         State::Stopping,
         still,
         130},
        {"one finger left drags on",
         State::ZoomDragging,
         {Tap(Type::TOUCH_MOVE)},
         State::Dragging,
         still,
         150},
        {"a resting finger ends the zoom",
         State::ZoomDragging,
         {Tap(Type::TOUCH_STAY)},
         State::Stopping,
         still,
         150},
        {"a lift ends the zoom",
         State::ZoomDragging,
         {Tap(Type::TOUCH_END)},
         State::Stopping,
         still,
         150},
        {"a new touch ends the zoom",
         State::ZoomDragging,
         {Tap(Type::TOUCH_BEGIN)},
         State::Stopping,
         still,
         150},
        {"stopping with nothing to settle rests",
         State::Stopping,
         {Do(Op::Frame)},
         State::AtRest,
         still,
         150},
        {"paused ignores touches and frames",
         State::Paused,
         {Tap(Type::TOUCH_BEGIN), Pinch(100), Do(Op::Frame)},
         State::Paused,
         still,
         150},
        {"with input off touches are ignored",
         State::AtRest,
         {Do(Op::InputOff), Tap(Type::TOUCH_BEGIN)},
         State::AtRest,
         still,
         150},
        {"an automatic pan starts from rest",
         State::AtRest,
         {Do(Op::AutoPan)},
         State::AutoPanning,
         still,
         150},
        {"an automatic pan takes over a drag",
         State::Dragging,
         {Do(Op::AutoPan)},
         State::AutoPanning,
         still,
         150},
        {"an automatic pan starts while paused",
         State::Paused,
         {Do(Op::AutoPan)},
         State::AutoPanning,
         still,
         150},
        {"an automatic pan ignores touches",
         State::AutoPanning,
         {Tap(Type::TOUCH_BEGIN), Pinch(100)},
         State::AutoPanning,
         still,
         150},
        {"within the safe distance the pan ends",
         State::AtRest,
         {Do(Op::AutoPan), Do(Op::Frame)},
         State::AtRest,
         still,
         150},
        {"stopping the camera pauses any state",
         State::ZoomDragging,
         {Do(Op::Stop)},
         State::Paused,
         still,
         150},
        {"starting it rests", State::Paused, {Do(Op::Start)}, State::AtRest, still, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new camera for each case keeps switched-off input, a pending drag or a running pan
        // from leaking into the next row.
        NewCamera();
        // The automatic pan aims at (130, 120), so this focus is what makes its distance 10 units.
        // That is close enough for the pan to end on its first frame.
        LookAt(120, 120);
        // Taken before Enter, so a shift caused by entering the initial state would also show up
        // as movement.
        const platform::Vector3 start = camera().targetPosition;
        Enter(c.initial);
        for (const Step& step : c.steps) Run(step);
        EXPECT_EQ(StateOf(), c.state);
        const platform::Vector3 moved = camera().targetPosition - start;
        EXPECT_NEAR(moved.x, c.moved.x, 1e-3f);
        EXPECT_NEAR(moved.y, c.moved.y, 1e-3f);
        EXPECT_NEAR(moved.z, c.moved.z, 1e-3f);
        // The one zoom that changes widens the pinch from 200 to 300 px, which takes 150 down to
        // 130. It holds although input goes off before the frame, whereas a waiting drag step is
        // dropped in the same situation.
        EXPECT_NEAR(camera().targetZoom, c.zoom, 1e-3f);
        // A touch is replayed once, into the state it made, and then forgotten.
        EXPECT_EQ(camera().deferredGuiEvent, nullptr);
    }
}

// Writes every hook it is given into the journal under its name.
class RecordingState : public KXCamera::StateBehavior {
  public:
    // The journal is held by reference so that several states can write into one list, which shows
    // the order of hooks across states. The vector has to be alive whenever a hook runs.
    RecordingState(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    void OnEnter(KXCamera&) override { journal_.push_back(name_ + " enter"); }
    void OnLeave(KXCamera&) override { journal_.push_back(name_ + " leave"); }
    // The used flag is read at the moment of the call, so " used" in the journal proves that the
    // touch was marked before the state received it, not after.
    void OnGuiEvent(KXGUIEvent& event, KXCamera&) override {
        journal_.push_back(name_ + " touch " + std::to_string(event.type) +
                           (event.used ? " used" : ""));
    }

  private:
    std::string name_;
    std::vector<std::string>& journal_;
};

TEST_F(KXCameraStatesTest, ChangeStateReplaysAnUnusedDeferredTouchOnceIntoTheNewState) {
    // The journal column lists the exact hooks in order: the old state is left before the new one
    // is entered, and the touch comes last. An already used touch is not replayed but is still
    // discarded, so only a change to the current state keeps one.
    const struct {
        const char* name;
        bool deferred;
        bool used;
        State to;
        std::vector<std::string> journal;
        bool keptDeferred;
    } cases[] = {
        {"to the current state nothing runs and the touch stays",
         true,
         false,
         State::AtRest,
         {},
         true},
        {"a new state gets the touch, marked used",
         true,
         false,
         State::Dragging,
         {"rest leave", "drag enter", "drag touch 1 used"},
         false},
        {"a touch already used is not replayed",
         true,
         true,
         State::Dragging,
         {"rest leave", "drag enter"},
         false},
        {"without a touch only the hooks run",
         false,
         false,
         State::Dragging,
         {"rest leave", "drag enter"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCamera();
        std::vector<std::string> journal;
        // Two of the camera's states are swapped for recorders that share this case's journal.
        // Both ends of the change need one, or the leave or the enter would go unseen.
        camera().states[State::AtRest] = std::make_shared<RecordingState>("rest", journal);
        camera().states[State::Dragging] = std::make_shared<RecordingState>("drag", journal);
        // Has to follow the swap, because it makes the recorder for AtRest the current state. It
        // does so without an enter hook: the first case expects an empty journal, and the others
        // begin with "rest leave".
        camera().StartCamera();
        // Clears any touch left from setting up, so that the case alone decides whether one is
        // waiting.
        camera().deferredGuiEvent.reset();
        if (c.deferred) {
            Quen::ZNEvent touch;
            touch.type = Type::TOUCH_BEGIN;
            // Set in advance for the case where the touch has already been consumed before the
            // state changes.
            touch.used = c.used;
            camera().deferredGuiEvent = std::make_unique<KXGUIEvent>(&touch);
        }
        camera().ChangeState(c.to);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(StateOf(), c.to);
        EXPECT_EQ(camera().deferredGuiEvent != nullptr, c.keptDeferred);
        if (c.keptDeferred) {
            // A touch that stays behind must remain unmarked, or a later change to another state
            // would skip it.
            EXPECT_FALSE(camera().deferredGuiEvent->used);
        }
    }
}

}  // namespace
}  // namespace town::test
