/*
 * Runs scripted touches through the input stage and the recogniser and checks which callbacks come
 * out, in what order and with what values. For each frame a test sets the recorder's clock, calls
 * BeginFrame on the input system and then passes its state to Process, which calls the subscribed
 * listeners. The recorder turns the callbacks into text lines, so a whole gesture is compared as
 * one list. A separate test covers a listener that removes another and throws in the middle of a
 * callback.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/input/GestureRecognizer.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/input/ScriptedInput.h"
#include "platform/services/LogSink.h"

namespace town::platform {
namespace {

// %g drops trailing zeros, so whole coordinates read as (100,100) in the expected lines.
std::string P(Vector2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g,%g)", v.x, v.y);
    return buf;
}

// One decimal is enough for frames 0.1 s apart, and the rounding hides the small errors of float
// and double differences.
std::string F(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Writes every callback as one line, prefixed with the frame time.
class Recorder : public GestureListener {
  public:
    // Set by the frame loop before Process; a stale value would label callbacks with the wrong
    // frame.
    double now = 0;
    std::vector<std::string> lines;

    void Add(const std::string& s) { lines.push_back(F(now) + " " + s); }
    void FingerDown(int finger, Vector2 pos) override {
        Add("FingerDown " + std::to_string(finger) + " " + P(pos));
    }
    // The held time runs between the frames that reported the down and the up, not between the
    // script's times: a touch down at 0.05 and up at 0.07 is seen at 0.1 and 0.2, and so counts as
    // held for 0.1. A cancelled touch is reported here as well.
    void FingerUp(int finger, Vector2 pos, float held) override {
        Add("FingerUp " + std::to_string(finger) + " " + P(pos) + " " + F(held));
    }
    // Follows the FingerUp of the same frame. It is not sent after a long press, a drag or a
    // cancel.
    void Tap(Vector2 pos) override { Add("Tap " + P(pos)); }
    // Comes while the finger is still down, once it has been held for 1.0 s, and does not repeat.
    // Small moves do not prevent it: the position is the current one, (53,60) for a finger that
    // landed at (50,60).
    void LongPress(Vector2 pos) override { Add("LongPress " + P(pos)); }
    void DragBegin(Vector2 pos, Vector2 start) override {
        Add("DragBegin " + P(pos) + " " + P(start));
    }
    // The first delta of a drag covers the whole way from where the finger landed. With x going
    // 100, 105, 130, the step to 105 is within the tolerance and reports nothing, and the next
    // frame gives (30,0), not just its own 25.
    void DragMove(Vector2 pos, Vector2 delta) override {
        Add("DragMove " + P(pos) + " " + P(delta));
    }
    // Sent for each frame in which a dragging finger rests. A second finger landing does not stop
    // this: the drag goes on until the distance between the two has changed enough for a pinch.
    void DragStationary(Vector2 pos) override { Add("DragStationary " + P(pos)); }
    // Comes after FingerUp when the finger lifts. When a pinch takes over, it comes without any
    // FingerUp, just before PinchBegin.
    void DragEnd(Vector2 pos) override { Add("DragEnd " + P(pos)); }
    void PinchBegin(Vector2 a, Vector2 b) override { Add("PinchBegin " + P(a) + " " + P(b)); }
    // The last value is the change in distance since the previous report: fingers at x 100 and 220
    // are 120 apart, at 90 and 220 they are 130 apart, so it reads 10.0. A frame in which both
    // fingers rest reports nothing, unlike a drag.
    void PinchMove(Vector2 a, Vector2 b, float d) override {
        Add("PinchMove " + P(a) + " " + P(b) + " " + F(d));
    }
    // The first lift ends the pinch, with the last positions of both fingers. The finger left
    // behind does not start a drag: moving it from x 90 to 60 gives no callback until its own
    // FingerUp.
    void PinchEnd(Vector2 a, Vector2 b) override { Add("PinchEnd " + P(a) + " " + P(b)); }
};

// Runs a script through the input stage and the recogniser, frames every 0.1 s from 0.
std::vector<std::string> RunScript(const std::string& script, int frames) {
    InputSystem input;
    input.SetSource(std::make_shared<ScriptedInput>(ScriptedInput::Parse(script, "gesture")));
    GestureRecognizer recognizer;
    Recorder recorder;
    recognizer.Subscribe(&recorder);
    // Dividing the index keeps frame times equal to the scripts' decimal times. Adding 0.1
    // repeatedly would drift: eight additions give slightly less than 0.8, and an event due at 0.8
    // would slip to the next frame.
    for (int i = 0; i < frames; ++i) {
        recorder.now = i / 10.0;
        input.BeginFrame(recorder.now);
        recognizer.Process(input.State());
    }
    return recorder.lines;
}

struct Case {
    const char* name;
    const char* script;
    // Frames run from 0, so the last one is at (frames - 1) / 10 s. It must reach the script's
    // last event: 17 frames end at 1.6, past the release at 1.5.
    int frames;
    std::vector<std::string> expected;
};

TEST(GestureRecognizerTest, ScriptedGesturesGiveExactlyTheseCallbacksInOrder) {
    // The cases rest on a few limits. A wobble of (5,4), about 6.4 pixels, still leaves a tap,
    // while 20 pixels starts a drag. A release at 0.9 s is a tap, but at 1.0 s the long press
    // fires. Two fingers 100 apart that become 103 apart are not yet a pinch; at 120 they are.
    const Case cases[] = {
        {"tap: the up comes before the tap",
         R"([{"time": 0.0, "touch": "down", "finger": 0, "x": 100, "y": 100},
             {"time": 0.1, "touch": "up", "finger": 0}])",
         3,
         {"0.0 FingerDown 0 (100,100)", "0.1 FingerUp 0 (100,100) 0.1", "0.1 Tap (100,100)"}},
        {"tap with a wobble inside the move tolerance",
         R"([{"time": 0.0, "touch": "down", "finger": 3, "x": 100, "y": 100},
             {"time": 0.1, "touch": "move", "finger": 3, "x": 105, "y": 104},
             {"time": 0.2, "touch": "up", "finger": 3}])",
         3,
         {"0.0 FingerDown 3 (100,100)", "0.2 FingerUp 3 (105,104) 0.2", "0.2 Tap (105,104)"}},
        {"tap quicker than a frame is still seen: down and up in successive frames",
         R"([{"time": 0.05, "touch": "down", "finger": 0, "x": 10, "y": 20},
             {"time": 0.07, "touch": "up", "finger": 0}])",
         3,
         {"0.1 FingerDown 0 (10,20)", "0.2 FingerUp 0 (10,20) 0.1", "0.2 Tap (10,20)"}},
        {"long press: once, and no tap on release",
         R"([{"time": 0.0, "touch": "down", "finger": 0, "x": 50, "y": 60},
             {"time": 0.5, "touch": "move", "finger": 0, "x": 53, "y": 60},
             {"time": 1.5, "touch": "up", "finger": 0}])",
         17,
         {"0.0 FingerDown 0 (50,60)", "1.0 LongPress (53,60)", "1.5 FingerUp 0 (53,60) 1.5"}},
        {"release just before the long press is a tap",
         R"([{"time": 0.0, "touch": "down", "finger": 0, "x": 50, "y": 60},
             {"time": 0.9, "touch": "up", "finger": 0}])",
         11,
         {"0.0 FingerDown 0 (50,60)", "0.9 FingerUp 0 (50,60) 0.9", "0.9 Tap (50,60)"}},
        {"drag: begin once past the tolerance, move, rest, move, end after the up",
         R"([{"time": 0.0, "touch": "down", "finger": 0, "x": 100, "y": 100},
             {"time": 0.1, "touch": "move", "finger": 0, "x": 105, "y": 100},
             {"time": 0.2, "touch": "move", "finger": 0, "x": 130, "y": 100},
             {"time": 0.4, "touch": "move", "finger": 0, "x": 150, "y": 110},
             {"time": 0.5, "touch": "up", "finger": 0}])",
         7,
         {"0.0 FingerDown 0 (100,100)", "0.2 DragBegin (130,100) (100,100)",
          "0.2 DragMove (130,100) (30,0)", "0.3 DragStationary (130,100)",
          "0.4 DragMove (150,110) (20,10)", "0.5 FingerUp 0 (150,110) 0.5",
          "0.5 DragEnd (150,110)"}},
        {"a drag may start after a long press",
         R"([{"time": 0.0, "touch": "down", "finger": 0, "x": 0, "y": 0},
             {"time": 1.1, "touch": "move", "finger": 0, "x": 0, "y": 40},
             {"time": 1.2, "touch": "up", "finger": 0}])",
         13,
         {"0.0 FingerDown 0 (0,0)", "1.0 LongPress (0,0)", "1.1 DragBegin (0,40) (0,0)",
          "1.1 DragMove (0,40) (0,40)", "1.2 FingerUp 0 (0,40) 1.2", "1.2 DragEnd (0,40)"}},
        {"pinch: begins once the distance changes, moves, ends at the first lift",
         R"([{"time": 0.0, "touch": "down", "finger": 0, "x": 100, "y": 100},
             {"time": 0.0, "touch": "down", "finger": 1, "x": 200, "y": 100},
             {"time": 0.1, "touch": "move", "finger": 1, "x": 203, "y": 100},
             {"time": 0.2, "touch": "move", "finger": 1, "x": 220, "y": 100},
             {"time": 0.3, "touch": "move", "finger": 0, "x": 90, "y": 100},
             {"time": 0.5, "touch": "up", "finger": 1},
             {"time": 0.6, "touch": "move", "finger": 0, "x": 60, "y": 100},
             {"time": 0.7, "touch": "up", "finger": 0}])",
         9,
         {"0.0 FingerDown 0 (100,100)", "0.0 FingerDown 1 (200,100)",
          "0.2 PinchBegin (100,100) (220,100)", "0.3 PinchMove (90,100) (220,100) 10.0",
          "0.5 FingerUp 1 (220,100) 0.5", "0.5 PinchEnd (90,100) (220,100)",
          "0.7 FingerUp 0 (60,100) 0.7"}},
        {"a second finger turns a drag into a pinch",
         R"([{"time": 0.0, "touch": "down", "finger": 0, "x": 100, "y": 100},
             {"time": 0.1, "touch": "move", "finger": 0, "x": 120, "y": 100},
             {"time": 0.2, "touch": "down", "finger": 1, "x": 300, "y": 100},
             {"time": 0.3, "touch": "move", "finger": 1, "x": 340, "y": 100},
             {"time": 0.4, "touch": "cancel", "finger": 0},
             {"time": 0.4, "touch": "up", "finger": 1}])",
         5,
         {"0.0 FingerDown 0 (100,100)", "0.1 DragBegin (120,100) (100,100)",
          "0.1 DragMove (120,100) (20,0)", "0.2 FingerDown 1 (300,100)",
          "0.2 DragStationary (120,100)", "0.3 DragEnd (120,100)",
          "0.3 PinchBegin (120,100) (340,100)", "0.4 FingerUp 0 (120,100) 0.4",
          "0.4 FingerUp 1 (340,100) 0.2", "0.4 PinchEnd (120,100) (340,100)"}},
        {"downs and ups of a frame come before its gestures",
         R"([{"time": 0.0, "touch": "down", "finger": 0, "x": 10, "y": 10},
             {"time": 0.1, "touch": "up", "finger": 0},
             {"time": 0.1, "touch": "down", "finger": 1, "x": 500, "y": 10}])",
         2,
         {"0.0 FingerDown 0 (10,10)", "0.1 FingerUp 0 (10,10) 0.1", "0.1 FingerDown 1 (500,10)",
          "0.1 Tap (10,10)"}},
        {"a cancelled touch ends its drag but is never a tap",
         R"([{"time": 0.0, "touch": "down", "finger": 0, "x": 0, "y": 0},
             {"time": 0.1, "touch": "cancel", "finger": 0},
             {"time": 0.2, "touch": "down", "finger": 0, "x": 0, "y": 0},
             {"time": 0.3, "touch": "move", "finger": 0, "x": 20, "y": 0},
             {"time": 0.4, "touch": "cancel", "finger": 0, "x": 25, "y": 0}])",
         5,
         {"0.0 FingerDown 0 (0,0)", "0.1 FingerUp 0 (0,0) 0.1", "0.2 FingerDown 0 (0,0)",
          "0.3 DragBegin (20,0) (0,0)", "0.3 DragMove (20,0) (20,0)", "0.4 FingerUp 0 (25,0) 0.2",
          "0.4 DragEnd (25,0)"}},
    };
    // Every case gets its own input system, recogniser and recorder, so no finger or gesture
    // carries over to the next.
    for (const Case& c : cases) EXPECT_EQ(RunScript(c.script, c.frames), c.expected) << c.name;
}

// Unsubscribes another listener from inside a callback; then throws.
class Meddler : public GestureListener {
  public:
    // Both pointers must be set before the first Process, because FingerDown uses them unchecked.
    GestureRecognizer* recognizer = nullptr;
    GestureListener* victim = nullptr;
    void FingerDown(int, Vector2) override {
        // Has to come before the throw, which ends the callback.
        recognizer->Unsubscribe(victim);
        throw std::runtime_error("boom");
    }
};

TEST(GestureRecognizerTest, ListenersMayLeaveDuringACallbackAndAThrowIsLoggedNotFatal) {
    std::vector<std::string> errors;
    // The handler is shared by the whole process and writes to the local errors vector, so it must
    // be removed before this test returns.
    LogSink::SetHandler([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    InputSystem input;
    input.SetSource(std::make_shared<ScriptedInput>(ScriptedInput::Parse(
        R"([{"time": 0, "touch": "down", "finger": 0, "x": 1, "y": 1},
            {"time": 0.1, "touch": "up", "finger": 0}])",
        "meddle")));
    GestureRecognizer recognizer;
    Meddler meddler;
    Recorder after;
    meddler.recognizer = &recognizer;
    meddler.victim = &after;
    // Subscribed ahead of the recorder, so that the recorder is removed before its own turn for
    // the same FingerDown.
    recognizer.Subscribe(&meddler);
    recognizer.Subscribe(&meddler);  // once only
    recognizer.Subscribe(&after);
    // The first frame carries the down that sets off the removal and the throw. The second carries
    // the up and would give the recorder a FingerUp and a Tap if it were still subscribed.
    for (int i = 0; i < 2; ++i) {
        after.now = i / 10.0;
        input.BeginFrame(after.now);
        recognizer.Process(input.State());
    }
    // Done before the checks, since a failing ASSERT returns at once and would leave behind a
    // handler that refers to a dead vector.
    LogSink::SetHandler(nullptr);
    EXPECT_TRUE(after.lines.empty());
    // One error also proves that the double subscription counted once: a second entry would have
    // thrown and logged again.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Gesture callback FingerDown failed: boom");
}

}  // namespace
}  // namespace town::platform
