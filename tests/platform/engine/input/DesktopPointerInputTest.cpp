// The desktop pointer as phone input: the left button one finger, a modifier-drag two fingers
// mirrored about the centre, the wheel a pinch, and the events on the poll's time.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/input/DesktopPointerInput.h"
#include "platform/engine/input/InputSystem.h"

namespace town::platform {
namespace {

std::string Text(const InputEvent& e) {
    static const char* kNames[] = {"TouchDown", "TouchMove",   "TouchUp",   "TouchCancel",
                                   "KeyDown",   "KeyUp",       "MouseDown", "MouseUp",
                                   "MouseMove", "Acceleration"};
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
             in.ButtonDown(1, {10, 20}, false);
             in.Move({12, 20});
             in.ButtonUp(1, {12, 20});
         },
         {"MouseDown 1 (10,20)", "MouseMove 0 (12,20)", "MouseUp 1 (12,20)"}},
        {"modifier drag mirrors a second finger about the centre (100, 50)",
         [](DesktopPointerInput& in) {
             in.ButtonDown(0, {80, 50}, true);
             in.Move({70, 40});
             in.ButtonUp(0, {70, 40});
         },
         {"MouseDown 0 (80,50)", "TouchDown 0 (80,50)", "TouchDown 1 (120,50)",
          "MouseMove 0 (70,40)", "TouchMove 0 (70,40)", "TouchMove 1 (130,60)", "MouseUp 0 (70,40)",
          "TouchUp 0 (70,40)", "TouchUp 1 (130,60)"}},
        {"wheel up spreads a pinch about the pointer",
         [](DesktopPointerInput& in) {
             in.Wheel(1, {100, 50});
         },
         {"TouchDown 0 (40,50)", "TouchDown 1 (160,50)", "TouchMove 0 (31,50)",
          "TouchMove 1 (169,50)", "TouchUp 0 (31,50)", "TouchUp 1 (169,50)"}},
        {"no wheel pinch while the left button is down",
         [](DesktopPointerInput& in) {
             in.ButtonDown(0, {10, 20}, false);
             in.Wheel(-1, {10, 20});
         },
         {"MouseDown 0 (10,20)", "TouchDown 0 (10,20)"}},
        {"losing focus cancels the fingers down",
         [](DesktopPointerInput& in) {
             in.ButtonDown(0, {80, 50}, true);
             in.Leave();
             in.Leave();
         },
         {"MouseDown 0 (80,50)", "TouchDown 0 (80,50)", "TouchDown 1 (120,50)",
          "TouchCancel 0 (-1,-1)", "TouchCancel 1 (-1,-1)"}},
    };
    for (const Case& c : cases) {
        DesktopPointerInput input({100, 50});
        c.act(input);
        std::vector<InputEvent> out;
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
    EXPECT_EQ(system.State().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(system.State().GetMouseButtonUp(0));
}

}  // namespace
}  // namespace town::platform
