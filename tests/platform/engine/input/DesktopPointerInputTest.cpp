// The desktop pointer as phone input: the left button one finger, a modifier-drag two fingers
// mirrored about the centre, the wheel a pinch, and the events on the poll's time.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/input/DesktopPointerInput.h"
#include "platform/engine/input/GestureRecognizer.h"
#include "platform/engine/input/InputSystem.h"

namespace town::platform {
namespace {

// Renders an event as one comparable line, such as "TouchDown 0 (10,20)". The kind's numeric value
// indexes kNames, so the names must stay in the order of InputEvent::Kind. An event without a
// position prints as (-1,-1), which tells it apart from one at the origin.
std::string Text(const InputEvent& e) {
    static const char* kNames[] = {"TouchDown", "TouchMove",    "TouchUp",   "TouchCancel",
                                   "KeyDown",   "KeyUp",        "MouseDown", "MouseUp",
                                   "MouseMove", "Acceleration", "MouseWheel"};
    char buffer[96];
    Vector2 p = e.position.value_or(Vector2(-1, -1));
    std::snprintf(buffer, sizeof buffer, "%s %d (%g,%g)", kNames[static_cast<int>(e.kind)], e.id,
                  p.x, p.y);
    return buffer;
}

TEST(DesktopPointerInputTest, PointerActionsBecomeTouches) {
    struct Case {
        const char* what;
        std::function<void(DesktopPointerInput&)> act;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"left click and drag",
         [](DesktopPointerInput& in) {
             in.ButtonDown(0, {10, 20}, false);
             in.Move({15, 20});
             in.ButtonUp(0, {15, 20});
         },
         {"MouseDown 0 (10,20)", "TouchDown 0 (10,20)", "MouseMove 0 (15,20)",
          "TouchMove 0 (15,20)", "MouseUp 0 (15,20)", "TouchUp 0 (15,20)"}},
        {"right button only clicks",
         [](DesktopPointerInput& in) {
             // Button 1 gives mouse events and no touches. The move between press and release
             // still carries id 0, since a move belongs to no button.
             in.ButtonDown(1, {10, 20}, false);
             in.Move({12, 20});
             in.ButtonUp(1, {12, 20});
         },
         {"MouseDown 1 (10,20)", "MouseMove 0 (12,20)", "MouseUp 1 (12,20)"}},
        {"modifier drag mirrors a second finger about the centre (100, 50)",
         [](DesktopPointerInput& in) {
             // The modifier is given at the press alone, yet the move and the release still drive
             // both fingers. The second finger sits at twice the centre minus the pointer: (80,50)
             // gives (120,50), and (70,40) gives (130,60).
             in.ButtonDown(0, {80, 50}, true);
             in.Move({70, 40});
             in.ButtonUp(0, {70, 40});
         },
         {"MouseDown 0 (80,50)", "TouchDown 0 (80,50)", "TouchDown 1 (120,50)",
          "MouseMove 0 (70,40)", "TouchMove 0 (70,40)", "TouchMove 1 (130,60)", "MouseUp 0 (70,40)",
          "TouchUp 0 (70,40)", "TouchUp 1 (130,60)"}},
        {"no wheel pinch while the left button is down",
         [](DesktopPointerInput& in) {
             in.ButtonDown(0, {10, 20}, false);
             // A pinch would show up in the first poll as two more TouchDown events, so the short
             // expected list proves that the turn was dropped.
             in.Wheel(-1, {10, 20});
         },
         {"MouseDown 0 (10,20)", "TouchDown 0 (10,20)"}},
        {"losing focus cancels the fingers down",
         [](DesktopPointerInput& in) {
             in.ButtonDown(0, {80, 50}, true);
             in.Leave();
             // The second call must add nothing, because the first already took both fingers up.
             // The cancels carry no position, hence the (-1,-1) in the expected texts.
             in.Leave();
         },
         {"MouseDown 0 (80,50)", "TouchDown 0 (80,50)", "TouchDown 1 (120,50)",
          "TouchCancel 0 (-1,-1)", "TouchCancel 1 (-1,-1)"}},
    };
    for (const Case& c : cases) {
        DesktopPointerInput input({100, 50});
        c.act(input);
        std::vector<InputEvent> out;
        // One poll hands out everything queued by the calls above, each event stamped with the
        // time passed here.
        input.Poll(2.5, out);
        std::vector<std::string> texts;
        for (const InputEvent& e : out) {
            texts.push_back(Text(e));
            EXPECT_EQ(e.time, 2.5) << c.what;
        }
        EXPECT_EQ(texts, c.events) << c.what;
        out.clear();
        input.Poll(3.0, out);
        EXPECT_TRUE(out.empty()) << c.what << ": events handed out twice";
    }
}

// Each poll's events, as texts, for the polls given.
std::vector<std::vector<std::string>> Polls(DesktopPointerInput& input, int polls) {
    // The poll's index serves as its time. Every poll fills a fresh vector, so an inner list holds
    // just what that poll handed out, and an empty one means nothing was due.
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < polls; ++i) {
        std::vector<InputEvent> events;
        input.Poll(i, events);
        std::vector<std::string> texts;
        for (const InputEvent& e : events) texts.push_back(Text(e));
        out.push_back(texts);
    }
    return out;
}

TEST(DesktopPointerInputTest, AWheelSpreadsAPinchOverPollsAndLaterEventsWaitBehindIt) {
    DesktopPointerInput input({100, 50});
    // One step widens the pinch by a factor of 1.15: the fingers start 60 either side of x 100 and
    // finish 69 either side, at 31 and 169. Four moves share the 9 pixels, 2.25 each.
    input.Wheel(1, {100, 50});
    input.ButtonDown(0, {10, 20}, false);
    using Texts = std::vector<std::string>;
    // The first poll sets the fingers down, the next four move them and the sixth lifts them. The
    // button press was queued before any poll, but it comes out after the lifts, so finger 0 is
    // never down twice at once.
    EXPECT_EQ(Polls(input, 8), (std::vector<Texts>{
                                   {"TouchDown 0 (40,50)", "TouchDown 1 (160,50)"},
                                   {"TouchMove 0 (37.75,50)", "TouchMove 1 (162.25,50)"},
                                   {"TouchMove 0 (35.5,50)", "TouchMove 1 (164.5,50)"},
                                   {"TouchMove 0 (33.25,50)", "TouchMove 1 (166.75,50)"},
                                   {"TouchMove 0 (31,50)", "TouchMove 1 (169,50)"},
                                   {"TouchUp 0 (31,50)", "TouchUp 1 (169,50)",
                                    "MouseDown 0 (10,20)", "TouchDown 0 (10,20)"},
                                   {},
                                   {},
                               }));
}

// The fingers stay down while they spread, so the recogniser sees a pinch whose distance grows.
TEST(DesktopPointerInputTest, AWheelTurnReachesTheRecogniserAsAPinch) {
    struct Pinches : GestureListener {
        // Begin and move share one log, so log[0] is the distance at which the pinch began and the
        // later entries are its moves.
        void PinchBegin(Vector2 a, Vector2 b) override { log.push_back(Vector2::Distance(a, b)); }
        void PinchMove(Vector2 a, Vector2 b, float) override {
            log.push_back(Vector2::Distance(a, b));
        }
        void PinchEnd(Vector2, Vector2) override { ended = true; }
        std::vector<float> log;
        bool ended = false;
    } pinches;
    auto pointer = std::make_shared<DesktopPointerInput>(Vector2(100, 50));
    InputSystem system;
    system.SetSource(pointer);
    GestureRecognizer recogniser;
    recogniser.Subscribe(&pinches);
    pointer->Wheel(2, {100, 50});
    // Frame 1 brings the downs, frames 2 to 5 the four moves and frame 6 the lifts that end the
    // pinch. Two wheel steps multiply the distance by 1.15 twice: 120 becomes 158.7.
    for (int frame = 1; frame <= 7; ++frame) {
        system.BeginFrame(frame * 0.1);
        recogniser.Process(system.State());
    }
    // From 120 pixels apart to 158.7 in four steps of 9.675, each past the recogniser's
    // tolerance of 8: the pinch begins at the first.
    ASSERT_EQ(pinches.log.size(), 4u);
    EXPECT_NEAR(pinches.log[0], 129.675f, 0.01f);
    EXPECT_NEAR(pinches.log[3], 158.70f, 0.01f);
    EXPECT_TRUE(pinches.ended);
}

TEST(DesktopPointerInputTest, AClickReachesTheInputSystemAsATap) {
    auto pointer = std::make_shared<DesktopPointerInput>(Vector2(100, 50));
    InputSystem system;
    system.SetSource(pointer);
    pointer->ButtonDown(0, {30, 40}, false);
    system.BeginFrame(0.1);
    ASSERT_EQ(system.State().touchCount(), 1);
    EXPECT_EQ(system.State().GetTouch(0).phase, TouchPhase::Began);
    pointer->ButtonUp(0, {30, 40});
    system.BeginFrame(0.2);
    ASSERT_EQ(system.State().touchCount(), 1);
    // A lifted finger stays listed for the frame in which it ends, so the count is still 1 here
    // and the phase can be read.
    EXPECT_EQ(system.State().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(system.State().GetMouseButtonUp(0));
}

}  // namespace
}  // namespace town::platform
