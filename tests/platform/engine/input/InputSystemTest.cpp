/*
 * Checks how timed events become per-frame input state, and how the JSON scripts behind them are
 * read and rejected. Most tests wrap a script in an InputSystem, step it with BeginFrame at chosen
 * times and read the result through State, which describes the latest frame. Events due by a
 * frame's time are applied in it, except that a second change of the same key or button waits for
 * a later frame. The last tests use ScriptedInput directly: the parsed events, the way Poll hands
 * each out once, and the error texts for bad scripts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/input/InputScriptError.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/input/ScriptedInput.h"

namespace town::platform {
namespace {

// No frame has run yet on the returned system, so a test calls BeginFrame before it reads State.
InputSystem WithScript(const std::string& script) {
    InputSystem input;
    input.SetSource(std::make_shared<ScriptedInput>(ScriptedInput::Parse(script, "test")));
    return input;
}

TEST(InputSystemTest, TouchPhasesDeltasAndRemovalAcrossFrames) {
    InputSystem input = WithScript(R"([
        {"time": 0.0, "touch": "down", "finger": 7, "x": 10, "y": 20},
        {"time": 0.05, "touch": "move", "finger": 7, "x": 12, "y": 20},
        {"time": 0.1, "touch": "move", "finger": 7, "x": 15, "y": 25},
        {"time": 0.3, "touch": "up", "finger": 7, "x": 16, "y": 25}])");
    // What the single touch should look like after the frame at this time. The delta and deltaTime
    // are measured from the frame before.
    struct Frame {
        double time;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
        float deltaTime;
    };
    const Frame frames[] = {
        {0.0, TouchPhase::Began, {10, 20}, {0, 0}, 0.0f},
        {0.1, TouchPhase::Moved, {15, 25}, {5, 5}, 0.1f},  // two moves in one frame add up
        {0.2, TouchPhase::Stationary, {15, 25}, {0, 0}, 0.1f},
        {0.3, TouchPhase::Ended, {16, 25}, {1, 0}, 0.1f},
    };
    for (const Frame& f : frames) {
        input.BeginFrame(f.time);
        // Stops the test here if the touch is missing, since GetTouch(0) throws on an empty list.
        ASSERT_EQ(input.State().touchCount(), 1) << f.time;
        const Touch& t = input.State().GetTouch(0);
        // The finger's id comes from the script, while GetTouch takes a position in the list:
        // finger 7 is found at index 0.
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, f.phase) << f.time;
        EXPECT_EQ(t.position, f.position) << f.time;
        // A lift can move the finger too: the up at (16,25) after (15,25) gives a delta of (1,0)
        // along with the Ended phase.
        EXPECT_EQ(t.deltaPosition, f.delta) << f.time;
        EXPECT_NEAR(t.deltaTime, f.deltaTime, 1e-6) << f.time;
    }
    // The ended touch was still listed at 0.3 and goes away with the next frame.
    input.BeginFrame(0.4);
    EXPECT_EQ(input.State().touchCount(), 0);
    EXPECT_THROW(input.State().GetTouch(0), std::out_of_range);
}

TEST(InputSystemTest, QuickRepeatedTapsCountUpAndDistantOnesStartAgain) {
    InputSystem input = WithScript(R"([
        {"time": 0.0, "touch": "down", "finger": 0, "x": 100, "y": 100},
        {"time": 0.1, "touch": "up", "finger": 0},
        {"time": 0.2, "touch": "down", "finger": 0, "x": 110, "y": 100},
        {"time": 0.3, "touch": "up", "finger": 0},
        {"time": 0.4, "touch": "down", "finger": 0, "x": 300, "y": 100},
        {"time": 0.5, "touch": "up", "finger": 0},
        {"time": 1.5, "touch": "down", "finger": 0, "x": 300, "y": 100}])");
    std::vector<int> counts;
    // Frames run from 0 to 1.5 s, so the last of them sees the fourth down.
    for (int i = 0; i <= 15; ++i) {
        input.BeginFrame(i / 10.0);
        for (const Touch& t : input.State().touches()) {
            // Counting in the Began frame alone records each touch once, however many frames it
            // lasts.
            if (t.phase == TouchPhase::Began) counts.push_back(t.tapCount);
        }
    }
    // The second down comes 0.1 s after the first lift and 10 pixels away, so it counts 2. The
    // third is 190 pixels off and starts again at 1. The fourth is on the same spot but a full
    // second after the lift, so it is 1 as well.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 1}));
}

TEST(InputSystemTest, KeysAndMouseButtonsChangeOncePerFrameSoAQuickPressIsSeen) {
    InputSystem input = WithScript(R"([
        {"time": 0.01, "key": "down", "code": "Escape"},
        {"time": 0.02, "key": "up", "code": "Escape"},
        {"time": 0.03, "key": "down", "code": "Home"},
        {"time": 0.04, "mouse": "down", "button": 1, "x": 5, "y": 6},
        {"time": 0.05, "mouse": "up", "button": 1, "x": 7, "y": 8},
        {"time": 0.3, "key": "up", "code": "Home"}])");
    struct Frame {
        double time;
        // Held lasts from press to release, while down and up are true just in the frame of the
        // change.
        bool escHeld, escDown, escUp, homeHeld, rightHeld, rightDown, rightUp;
        Vector2 mouse;
    };
    // All but the last script event are due by 0.1, yet Escape's release waits until 0.2 because
    // its press took this frame. Home's press, later in the script, is not held up by it. The
    // button's release waits too and keeps its position with it, so the pointer is at (5,6) first
    // and at (7,8) a frame later.
    const Frame frames[] = {
        {0.0, false, false, false, false, false, false, false, {0, 0}},
        {0.1, true, true, false, true, true, true, false, {5, 6}},
        {0.2, false, false, true, true, false, false, true, {7, 8}},
        {0.3, false, false, false, false, false, false, false, {7, 8}},
    };
    for (const Frame& f : frames) {
        input.BeginFrame(f.time);
        const Input& s = input.State();
        EXPECT_EQ(s.GetKey(KeyCode::Escape), f.escHeld) << f.time;
        EXPECT_EQ(s.GetKeyDown(KeyCode::Escape), f.escDown) << f.time;
        EXPECT_EQ(s.GetKeyUp(KeyCode::Escape), f.escUp) << f.time;
        EXPECT_EQ(s.GetKey(KeyCode::Home), f.homeHeld) << f.time;
        EXPECT_EQ(s.GetMouseButton(1), f.rightHeld) << f.time;
        EXPECT_EQ(s.GetMouseButtonDown(1), f.rightDown) << f.time;
        EXPECT_EQ(s.GetMouseButtonUp(1), f.rightUp) << f.time;
        EXPECT_FALSE(s.GetMouseButton(0));
        // A button number outside the 0 to 2 that a script can press reads as not held instead of
        // throwing.
        EXPECT_FALSE(s.GetMouseButton(7));
        EXPECT_EQ(s.mousePosition(), f.mouse) << f.time;
    }
}

// Without a window the wheel makes no touches: it only brings the pointer where it turned.
TEST(InputSystemTest, AWheelTurnMovesThePointerAndReportsNothing) {
    InputSystem input = WithScript(R"([
        {"time": 0.1, "mouse": "wheel", "steps": 2, "x": 30, "y": 40},
        {"time": 0.2, "mouse": "wheel", "steps": -1}])");
    // The second turn has no position, so the pointer must stay at (30,40), where the first one
    // put it.
    for (double time : {0.1, 0.2}) {
        input.BeginFrame(time);
        EXPECT_EQ(input.State().mousePosition(), Vector2(30, 40)) << time;
        EXPECT_EQ(input.State().touchCount(), 0) << time;
        EXPECT_TRUE(input.State().guiEvents().empty()) << time;
    }
}

TEST(InputSystemTest, AccelerationRestsFaceUpUntilAReadingArrives) {
    InputSystem input = WithScript(R"([{"time": 0.5, "acceleration": [0.5, -2, 1.5]}])");
    input.BeginFrame(0.0);
    // With no reading yet, the state reports a pull of 1 along negative z, not a zero vector.
    EXPECT_EQ(input.State().acceleration(), Vector3(0, 0, -1));
    input.BeginFrame(0.5);
    EXPECT_EQ(input.State().acceleration(), Vector3(0.5f, -2, 1.5f));
    EXPECT_DOUBLE_EQ(input.State().time(), 0.5);
}

TEST(ScriptedInputTest, ParsesEveryKindOfEvent) {
    auto script = ScriptedInput::Parse(R"([
        {"time": 0, "touch": "down", "finger": 2, "x": 1.5, "y": 2},
        {"time": 0, "touch": "move", "finger": 2, "x": 3, "y": 4},
        {"time": 0.5, "touch": "cancel", "finger": 2},
        {"time": 1, "key": "down", "code": "Home"},
        {"time": 1, "mouse": "move", "x": 9, "y": 8},
        {"time": 1, "mouse": "down", "button": 2},
        {"time": 2, "acceleration": [1, 2, 3]},
        {"time": 2, "mouse": "wheel", "steps": -1.5, "x": 7, "y": 6},
        {"time": 2, "mouse": "wheel", "steps": 2}])",
                                       "kinds");
    using K = InputEvent::Kind;
    const auto& e = script.Events();
    // Events keeps the script's order, so the indices below follow the lines of the JSON above.
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0].kind, K::TouchDown);
    EXPECT_EQ(e[0].id, 2);
    EXPECT_EQ(*e[0].position, Vector2(1.5f, 2));
    EXPECT_EQ(e[1].kind, K::TouchMove);
    EXPECT_EQ(e[2].kind, K::TouchCancel);
    // A cancel may leave out x and y. The position is then empty, not (0,0), so a reader has to
    // test it before dereferencing.
    EXPECT_FALSE(e[2].position.has_value());
    EXPECT_DOUBLE_EQ(e[2].time, 0.5);
    EXPECT_EQ(e[3].kind, K::KeyDown);
    EXPECT_EQ(e[3].key, KeyCode::Home);
    EXPECT_EQ(e[4].kind, K::MouseMove);
    EXPECT_EQ(e[5].kind, K::MouseDown);
    EXPECT_EQ(e[5].id, 2);
    EXPECT_EQ(e[6].acceleration, Vector3(1, 2, 3));
    EXPECT_EQ(e[7].kind, K::MouseWheel);
    // Steps may be fractional, and the sign gives the direction.
    EXPECT_EQ(e[7].wheelSteps, -1.5f);
    EXPECT_EQ(*e[7].position, Vector2(7, 6));
    EXPECT_EQ(e[8].wheelSteps, 2.0f);
    EXPECT_FALSE(e[8].position.has_value());

    std::vector<InputEvent> out;
    // Takes the events timed up to 0.99: two at 0 and one at 0.5.
    script.Poll(0.99, out);
    EXPECT_EQ(out.size(), 3u);
    // Poll appends to the vector and does not clear it, so an unchanged size shows that nothing
    // was handed out again.
    script.Poll(0.99, out);
    EXPECT_EQ(out.size(), 3u);  // each event once
    // Brings the remaining six, at 1 and 2 s, after which the script counts as finished.
    script.Poll(5, out);
    EXPECT_EQ(out.size(), 9u);
    EXPECT_TRUE(script.Finished());
}

TEST(ScriptedInputTest, AMalformedScriptNamesThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"[{\"time\": 0,\n  \"touch\": \"down\",, \"finger\": 0}]",
         "input script \"bad.json\", line 2, column 19: not valid JSON"},
        {"{\"time\": 0}", "input script \"bad.json\": must be a JSON array of events"},
        {"[3]", "input script \"bad.json\", event 1: must be an object"},
        {R"([{"touch": "down", "finger": 0, "x": 1, "y": 1}])",
         "input script \"bad.json\", event 1, \"time\": missing"},
        {R"([{"time": 1, "key": "down", "code": "Escape"}, {"time": 0.5, "key": "up", "code": "Escape"}])",
         "input script \"bad.json\", event 2, \"time\": earlier than the event before it"},
        {R"([{"time": -1, "acceleration": [0, 0, 1]}])", "event 1, \"time\": must not be negative"},
        {R"([{"time": 0, "touch": "push", "finger": 0, "x": 1, "y": 1}])",
         "event 1, \"touch\": unknown action \"push\""},
        {R"([{"time": 0, "touch": "down", "finger": 0, "x": 1}])", "event 1, \"y\": missing"},
        {R"([{"time": 0, "touch": "down", "finger": -1, "x": 1, "y": 1}])",
         "event 1, \"finger\": must be a whole number of 0 or more"},
        {R"([{"time": 0, "touch": "move", "finger": 0, "x": 1, "y": 1}])",
         "event 1, \"touch\": finger 0 is not down"},
        {R"([{"time": 0, "touch": "down", "finger": 0, "x": 1, "y": 1},
             {"time": 0, "touch": "down", "finger": 0, "x": 1, "y": 1}])",
         "event 2, \"touch\": finger 0 is already down"},
        {R"([{"time": 0, "touch": "down", "finger": 0, "x": 1, "y": 1, "code": "Home"}])",
         "event 1, \"code\": does not belong to a \"touch\" event"},
        {R"([{"time": 0, "touch": "down", "key": "down", "finger": 0}])",
         "event 1: needs exactly one of"},
        {R"([{"time": 0, "key": "down", "code": "Enter"}])",
         "event 1, \"code\": unknown key \"Enter\""},
        {R"([{"time": 0, "key": "up", "code": "Home"}])", "event 1, \"key\": Home is not down"},
        {R"([{"time": 0, "mouse": "down", "button": 3}])",
         "event 1, \"button\": must be a whole number from 0 to 2"},
        {R"([{"time": 0, "mouse": "wheel", "x": 1, "y": 1}])", "event 1, \"steps\": missing"},
        {R"([{"time": 0, "mouse": "wheel", "steps": 1, "button": 0}])",
         "event 1, \"button\": does not belong to a \"mouse\" event"},
        {R"([{"time": 0, "mouse": "scroll", "steps": 1}])",
         "event 1, \"mouse\": unknown action \"scroll\" (down, up, move or wheel)"},
        {R"([{"time": 0, "acceleration": [0, 1]}])",
         "event 1, \"acceleration\": must be an array of three numbers"},
        {R"([{"time": 0, "time": 1, "acceleration": [0, 0, 1]}])",
         "event 1, \"time\": given twice"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            ScriptedInput::Parse(text, "bad.json");
            // Reached just when Parse accepted the text. It records a failure without stopping, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const InputScriptError& e) {
            // The search finds the expected text anywhere in the message; npos means it is absent.
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos)
                << e.what() << "\n  expected: " << expected;
        }
    }
}

TEST(ScriptedInputTest, AMissingFileIsAnErrorNamingIt) {
    EXPECT_THROW(
        {
            try {
                ScriptedInput::Load("/nonexistent/input.json");
            } catch (const InputScriptError& e) {
                EXPECT_STREQ(e.what(), "input script \"/nonexistent/input.json\": cannot be read");
                // Passes the error on after its text was checked. Without this the outer
                // EXPECT_THROW would see no exception and fail.
                throw;
            }
        },
        InputScriptError);
}

}  // namespace
}  // namespace town::platform
