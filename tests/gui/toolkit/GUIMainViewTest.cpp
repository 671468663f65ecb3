#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "support/GuiTouchFixture.h"

namespace town::test {
namespace {

using Strings = std::vector<std::string>;

// A script of one finger: "down" at a point, then moves and an "up", at 0.1 s steps.
std::string Touch(int finger, double time, const char* what, platform::Vector2 at) {
    return R"({"time": )" + std::to_string(time) + R"(, "touch": ")" + what + R"(", "finger": )" +
           std::to_string(finger) + R"(, "x": )" + std::to_string(at.x) + R"(, "y": )" +
           std::to_string(at.y) + "}";
}

std::string Script(const std::vector<std::string>& events) {
    std::string text = "[";
    for (size_t i = 0; i < events.size(); ++i) text += (i ? ", " : "") + events[i];
    return text + "]";
}

class GUIMainViewTouchTest : public GuiTouchFixture {};

TEST_F(GUIMainViewTouchTest, QuickTapOnEmptyGuiReachesTheFinalListener) {
    Play(Script({Touch(0, 0.1, "down", kEmpty), Touch(0, 0.2, "up", kEmpty)}));
    EXPECT_EQ(Trace(), (Strings{"final:TOUCH_BEGIN", "final:TOUCH_END", "final:TAP"}));
}

TEST_F(GUIMainViewTouchTest, FrontConsumerKeepsBeginEndAndTapButNotMovesFromTheBack) {
    frontConsumes_ = true;
    Play(Script({Touch(0, 0.1, "down", kCentre), Touch(0, 0.2, "up", kCentre)}));
    EXPECT_EQ(Trace(), (Strings{"front:TOUCH_BEGIN", "front:TOUCH_END", "front:TAP"}));
    seen_.clear();
    platform::Vector2 near{kCentre.x + 12, kCentre.y};
    Play(Script(
        {Touch(0, 0.1, "down", kCentre), Touch(0, 0.2, "move", near), Touch(0, 0.3, "up", near)}));
    EXPECT_EQ(Trace(), (Strings{"front:TOUCH_BEGIN", "front:TOUCH_MOVE", "back:TOUCH_MOVE",
                                "front:TOUCH_END"}));
}

TEST_F(GUIMainViewTouchTest, DragSendsOneResetToTheBodiesUnderItsStartWhenLeavingTheRadius) {
    EXPECT_FLOAT_EQ(GUIMainView::FINGER_DRAG_RADIUS_SQR, 756.25f);
    Play(Script({Touch(0, 0.1, "down", kCentre), Touch(0, 0.2, "move", {650, 360}),
                 Touch(0, 0.3, "move", {668, 360}), Touch(0, 0.4, "move", {700, 360}),
                 Touch(0, 0.5, "move", {710, 360}), Touch(0, 0.6, "up", {710, 360})}));
    // 10 px: inside the radius; 28 px: 784 > 756.25, one RESET; later moves none.
    EXPECT_EQ(TraceOf("back"), (Strings{"TOUCH_BEGIN", "TOUCH_MOVE", "RESET", "TOUCH_MOVE",
                                        "TOUCH_MOVE", "TOUCH_MOVE", "TOUCH_END"}));
    EXPECT_EQ(TraceOf("final"), (Strings{"TOUCH_BEGIN", "TOUCH_MOVE", "TOUCH_MOVE", "TOUCH_MOVE",
                                         "TOUCH_MOVE", "TOUCH_END"}));
}

TEST_F(GUIMainViewTouchTest, SecondFingerMakesNoBeginOrEnd) {
    Play(Script({Touch(0, 0.1, "down", kEmpty), Touch(1, 0.2, "down", {300, 600}),
                 Touch(1, 0.3, "up", {300, 600}), Touch(0, 1.5, "up", kEmpty)}));
    // The second finger's down and up make nothing; its tap is routed like any gesture and
    // lets go of the tracked finger, whose long rest is a hold and whose lift then ends
    // nothing.
    EXPECT_EQ(Trace(), (Strings{"final:TOUCH_BEGIN", "final:TAP", "final:HOLD"}));
}

TEST_F(GUIMainViewTouchTest, PinchGoesOnlyToTheFinalListenerAndNowhereWhilePaused) {
    std::string pinch =
        Script({Touch(0, 0.1, "down", {500, 360}), Touch(1, 0.1, "down", {780, 360}),
                Touch(0, 0.2, "move", {450, 360}), Touch(1, 0.2, "move", {830, 360}),
                Touch(0, 0.3, "up", {450, 360}), Touch(1, 0.3, "up", {830, 360})});
    Play(pinch);
    Strings finals = TraceOf("final");
    EXPECT_NE(std::find(finals.begin(), finals.end(), "PINCH"), finals.end());
    for (const char* body : {"front", "back"}) {
        Strings got = TraceOf(body);
        EXPECT_EQ(std::find(got.begin(), got.end(), "PINCH"), got.end()) << body;
    }
    seen_.clear();
    view_->PauseFinalEventListener(true);
    Play(pinch);
    EXPECT_TRUE(TraceOf("final").empty());
    view_->ClearFinalEventListener();
    EXPECT_FALSE(view_->pauseFinalEventListener);
}

TEST_F(GUIMainViewTouchTest, RestingFingerGivesOneHold) {
    Play(Script({Touch(0, 0.1, "down", kCentre), Touch(0, 1.6, "move", {700, 360}),
                 Touch(0, 3.5, "up", {700, 360})}));
    Strings back = TraceOf("back");
    EXPECT_EQ(std::count(back.begin(), back.end(), "HOLD"), 1);
    Strings finals = TraceOf("final");
    EXPECT_EQ(std::count(finals.begin(), finals.end(), "HOLD"), 1);
}

TEST_F(GUIMainViewTouchTest, NextTapCarriesItsOwnStartData) {
    platform::Vector2 second{200, 500};
    Play(Script({Touch(0, 0.1, "down", kEmpty), Touch(0, 0.2, "up", kEmpty),
                 Touch(0, 2.2, "down", second), Touch(0, 2.3, "up", second)}));
    std::vector<Quen::ZNEvent> begins;
    for (const Seen& s : seen_) {
        if (s.event.type == Quen::ZNEvent::TOUCH_BEGIN) begins.push_back(s.event);
    }
    ASSERT_EQ(begins.size(), 2u);
    EXPECT_EQ(begins[1].startPosition.ToString(), "(200.0, 500.0)");
    EXPECT_NEAR(begins[1].holdStartTime - begins[0].holdStartTime, 2.1f, 0.11f);
    EXPECT_TRUE(view_->eventHistory.empty());
}

// Records what the camera's current state is handed.
struct RecordingState : KXCamera::StateBehavior {
    explicit RecordingState(Strings& log) : log_(log) {}
    void OnGuiEvent(KXGUIEvent& event, KXCamera&) override {
        log_.push_back(std::string("camera:") + Quen::ZNEvent::TypeName(event.type));
    }
    Strings& log_;
};

TEST_F(GUIMainViewTouchTest, WorldInputReachesTheCameraStateBeforeTheModeHandler) {
    Strings log;
    Session session;
    session.TheCamera = std::make_shared<KXCamera>();
    session.TheCamera->state = std::make_shared<RecordingState>(log);
    EXPECT_EQ(KXUIBuilder::UpdateGuiEventHandler(nullptr, nullptr), nullptr);
    view_->PauseFinalEventListener(true);
    auto previous = KXUIBuilder::UpdateGuiEventHandler(&session, [&](KXGUIEvent& e, Session* s) {
        EXPECT_EQ(s, &session);
        log.push_back(std::string("mode:") + Quen::ZNEvent::TypeName(e.type));
    });
    EXPECT_FALSE(view_->pauseFinalEventListener);
    Play(Script({Touch(0, 0.1, "down", kEmpty), Touch(0, 0.2, "up", kEmpty)}));
    EXPECT_EQ(log, (Strings{"camera:TOUCH_BEGIN", "mode:TOUCH_BEGIN", "camera:TOUCH_END",
                            "mode:TOUCH_END", "camera:TAP", "mode:TAP"}));
    EXPECT_TRUE(seen_.empty());  // the fixture's own listener was replaced ...
    KXGUIEvent tap(nullptr);
    previous(tap, &session);  // ... and is what the answer passes to
    EXPECT_EQ(Trace(), (Strings{"final:NULL"}));

    log.clear();
    session.TheCamera->SetEnableUserInput(false);
    Play(Script({Touch(0, 0.1, "down", kEmpty), Touch(0, 0.2, "up", kEmpty)}));
    EXPECT_EQ(log, (Strings{"mode:TOUCH_BEGIN", "mode:TOUCH_END", "mode:TAP"}));
    view_->ClearFinalEventListener();
}

TEST_F(GUIMainViewTouchTest, ARestoredBindingGivesTheCameraOneCopyAndTheOldModeItsOwn) {
    Strings log;
    Session session;
    session.TheCamera = std::make_shared<KXCamera>();
    session.TheCamera->state = std::make_shared<RecordingState>(log);
    auto mode = [&log](const char* name) {
        return [&log, name](KXGUIEvent& e, Session*) {
            log.push_back(std::string(name) + ":" + Quen::ZNEvent::TypeName(e.type));
        };
    };
    const std::string tap = Script({Touch(0, 0.1, "down", kEmpty), Touch(0, 0.2, "up", kEmpty)});
    KXUIBuilder::UpdateGuiEventHandler(&session, mode("play"));
    KXUIBuilder::GuiEventHandler restore =
        KXUIBuilder::UpdateGuiEventHandler(&session, mode("dialog"));
    const struct {
        const char* name;
        KXUIBuilder::GuiEventHandler handler;
        Strings expected;
    } cases[] = {
        {"the dialog's binding", nullptr, {"camera:TAP", "dialog:TAP"}},
        {"the play binding restored through the forwarder", restore, {"camera:TAP", "play:TAP"}},
        {"no handler: the camera alone", nullptr, {"camera:TAP"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (i > 0) KXUIBuilder::UpdateGuiEventHandler(&session, cases[i].handler);
        log.clear();
        Play(tap);
        Strings taps;
        for (const std::string& line : log)
            if (line.ends_with(":TAP")) taps.push_back(line);
        EXPECT_EQ(taps, cases[i].expected);
    }
    view_->ClearFinalEventListener();
}

TEST_F(GUIMainViewTouchTest, FrameTextListsBothQuadsBackToFrontUnderTheGuiCamera) {
    host_->Run(1);
    const std::string& text = renderer_->FrameText();
    size_t camera = text.find("camera \"__GUIMainView__\" depth 100.00 ortho 4.50");
    size_t back = text.find("\"__GUIMainView__/back\"");
    size_t front = text.find("\"__GUIMainView__/front\"");
    ASSERT_NE(camera, std::string::npos) << text;
    EXPECT_LT(camera, back) << text;
    EXPECT_LT(back, front) << text;
}

}  // namespace
}  // namespace town::test
