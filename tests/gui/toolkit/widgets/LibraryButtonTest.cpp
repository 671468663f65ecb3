/*
 * Sends touch events to the library's buttons and checks two things each time: whether the event
 * was consumed, and what it caused, be it a fired event, a colour or a shown frame. Make builds a
 * button on a fresh atlas sprite and wires its events into fired_, and most tests then call
 * TouchEventHandler directly, so no hit testing is involved. One table holds the rules by class
 * and event type, while the single tests cover the body, the cool-down and disabling. The
 * cool-down runs on game time, so the number of frames between two taps decides the outcome. The
 * last test plays touches through the main view to see which bodies behind the button hear them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/DownButton.h"
#include "gui/toolkit/widgets/DragButton.h"
#include "gui/toolkit/widgets/HelloQuen.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "gui/toolkit/widgets/ThreeStateButton.h"
#include "gui/toolkit/widgets/ToggleButton.h"
#include "gui/toolkit/widgets/TwoShadeButton.h"
#include "platform/engine/Screen.h"
#include "support/EngineFixture.h"
#include "support/GuiTouchFixture.h"

namespace town::test {
namespace {

using Quen::ZNEvent;

// The view, the current sprite and the log of fired events are shared by the helpers. sprite_ and
// Shown() refer to the button made last, so a test that makes several must look at one before
// making the next.
class LibraryButtonTest : public EngineFixture {
  protected:
    void SetUp() override {
        // The resolution is set before the view is fetched, so the view starts with a known screen
        // size.
        platform::Screen::SetResolution(1280, 720);
        view_ = GUIMainView::GetInstance();
        RunFrames(1);
    }
    void TearDown() override {
        platform::Screen::Reset();
        // The resolution factor is static and would carry this screen size over into later tests.
        GUIView::ResetResolutionFactor();
        EngineFixture::TearDown();
    }

    // A button of type T on an atlas sprite under the main view; what it fires is written to
    // fired_. The view has no library: every frame is the whole texture under its name.
    template <class T>
    std::shared_ptr<T> Make() {
        auto object = platform::SceneObject::Create("button");
        object->SetParent(view_->sceneObject(), false);
        // The sprite is on the object before the button is added, so the button can find it there.
        sprite_ = object->AddComponent<ZNAtlasSprite>();
        auto button = object->AddComponent<T>();
        // These two checks ask for the exact type, since only these classes have the named frames.
        // The frame names are plain words, so an expected value reads as the state it stands for.
        if constexpr (std::is_same_v<ToggleButton, T>) {
            button->enabledSprite.name = "on";
            button->disabledSprite.name = "off";
        }
        if constexpr (std::is_same_v<ThreeStateButton, T>) {
            button->idle.name = "idle";
            button->hover.name = "hover";
            button->activate.name = "press";
        }
        // This check takes in derived classes as well. That is how a DownButton gets a listener,
        // and why its rows expect "tap" although it fires on TOUCH_BEGIN.
        if constexpr (std::is_base_of_v<TapButton, T>) {
            button->TapEvent.AddListener(EventDispatcher<>::ListenerType::Keyed(
                this, [this] { fired_.push_back("tap"); }, 1));
            button->BeginEvent.AddListener(EventDispatcher<>::ListenerType::Keyed(
                this, [this] { fired_.push_back("begin"); }, 2));
        }
        if constexpr (std::is_same_v<DragButton, T>) {
            // A drag button passes on the event itself, so its type name is logged and a row can
            // tell which kind came through.
            button->DragEvent.AddListener(EventDispatcher<ZNEvent>::ListenerType::Keyed(
                this, [this](ZNEvent e) { fired_.push_back(ZNEvent::TypeName(e.type)); }, 3));
        }
        return button;
    }
    static ZNEvent Event(ZNEvent::TYPE type) {
        ZNEvent e;
        e.type = type;
        return e;
    }

    GUIMainView* view_ = nullptr;
    std::shared_ptr<ZNAtlasSprite> sprite_;
    // The answer "none" means that the sprite has no frame set at all.
    std::string Shown() const { return sprite_->sprite ? sprite_->sprite->name : "none"; }
    std::vector<std::string> fired_;
};

// Each row: a fresh button, the events before, then one event with its answer and what it fired;
// "shade" rows end with the sprite's colour, "toggle" and "three" rows with the frame shown.
TEST_F(LibraryButtonTest, TouchRulesAnswerAndFireByClassAndType) {
    // The fired list covers the whole row, including the events in before. A TOUCH_END after a
    // TOUCH_BEGIN on a tap button thus expects "begin", which came from the earlier event.
    struct Row {
        const char* button;
        std::vector<ZNEvent::TYPE> before;
        ZNEvent::TYPE type;
        bool consumed;
        std::vector<std::string> fired;
    };
    using T = ZNEvent;
    // Consumed and fired are separate answers. A second TAP at once is consumed but adds no "tap",
    // because the cool-down still runs. A down button fires once per press, and only TOUCH_END,
    // TOUCH_CANCEL or RESET lets it fire again, so a repeated TOUCH_BEGIN after a move adds
    // nothing. A drag button consumes RESET without passing it on.
    const Row rows[] = {
        {"tap", {}, T::TOUCH_BEGIN, true, {"begin"}},
        {"tap", {}, T::TOUCH_END, false, {}},
        {"tap", {T::TOUCH_BEGIN}, T::TOUCH_END, true, {"begin"}},
        {"tap", {}, T::TAP, true, {"tap"}},
        {"tap", {T::TAP}, T::TAP, true, {"tap"}},
        {"tap", {}, T::TOUCH_MOVE, false, {}},
        {"tap", {}, T::TOUCH_CANCEL, false, {}},
        {"tap", {}, T::HOVER, false, {}},
        {"down", {}, T::TOUCH_BEGIN, true, {"tap"}},
        {"down", {T::TOUCH_BEGIN, T::TOUCH_STAY, T::TOUCH_MOVE}, T::TOUCH_BEGIN, true, {"tap"}},
        {"down", {T::TOUCH_BEGIN, T::TOUCH_END}, T::TOUCH_BEGIN, true, {"tap", "tap"}},
        {"down", {T::TOUCH_BEGIN, T::TOUCH_CANCEL}, T::TOUCH_BEGIN, true, {"tap", "tap"}},
        {"down", {T::TOUCH_BEGIN, T::RESET}, T::TOUCH_BEGIN, true, {"tap", "tap"}},
        {"down", {}, T::TAP, false, {}},
        {"down", {}, T::TOUCH_STAY, false, {}},
        {"drag", {}, T::TOUCH_BEGIN, true, {"TOUCH_BEGIN"}},
        {"drag", {}, T::TOUCH_MOVE, true, {"TOUCH_MOVE"}},
        {"drag", {}, T::TOUCH_END, true, {"TOUCH_END"}},
        {"drag", {}, T::TOUCH_CANCEL, true, {"TOUCH_CANCEL"}},
        {"drag", {}, T::RESET, true, {}},
        {"drag", {}, T::TOUCH_STAY, false, {}},
        {"drag", {}, T::TAP, false, {}},
        {"shade", {}, T::TOUCH_BEGIN, true, {"activate"}},
        {"shade", {T::TOUCH_BEGIN}, T::TOUCH_MOVE, false, {"activate"}},
        {"shade", {T::TOUCH_BEGIN}, T::TOUCH_END, true, {"idle"}},
        {"shade", {T::TOUCH_BEGIN}, T::TOUCH_CANCEL, true, {"idle"}},
        {"shade", {T::TOUCH_BEGIN}, T::RESET, true, {"idle"}},
        {"shade", {}, T::TAP, false, {"idle"}},
        {"toggle", {}, T::TAP, true, {"off"}},
        {"toggle", {T::TAP}, T::TAP, true, {"on"}},
        {"toggle", {}, T::TOUCH_BEGIN, false, {"on"}},
        {"toggle", {}, T::TOUCH_END, false, {"on"}},
        {"three", {}, T::TOUCH_BEGIN, true, {"press"}},
        {"three", {}, T::HOVER, true, {"hover"}},
        {"three", {T::TOUCH_BEGIN}, T::TOUCH_END, true, {"idle"}},
        {"three", {T::HOVER}, T::TOUCH_CANCEL, true, {"idle"}},
        {"three", {T::TOUCH_BEGIN}, T::RESET, true, {"idle"}},
        {"three", {T::TOUCH_BEGIN}, T::TOUCH_MOVE, false, {"press"}},
        {"three", {T::HOVER}, T::TOUCH_STAY, false, {"hover"}},
        {"three", {}, T::TAP, false, {""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.button) + " " + ZNEvent::TypeName(row.type));
        fired_.clear();
        std::shared_ptr<BaseButton> button;
        // A second pointer keeps the shade button's own type, as its two colours are needed below
        // and the base class pointer is used for sending events.
        std::shared_ptr<TwoShadeButton> shade;
        std::string which = row.button;
        if (which == "tap") button = Make<TapButton>();
        if (which == "down") button = Make<DownButton>();
        if (which == "drag") button = Make<DragButton>();
        if (which == "shade") button = shade = Make<TwoShadeButton>();
        if (which == "toggle") button = Make<ToggleButton>();
        if (which == "three") button = Make<ThreeStateButton>();
        // The sprite begins in the idle colour, so a row whose event changes nothing still ends as
        // "idle".
        if (shade) sprite_->color = shade->idle;
        RunFrames(1);  // the toggle shows its state at the end of the frame
        for (ZNEvent::TYPE type : row.before) {
            ZNEvent e = Event(type);
            button->TouchEventHandler(e);
        }
        ZNEvent e = Event(row.type);
        EXPECT_EQ(button->TouchEventHandler(e), row.consumed);
        // Any colour other than the pressed one is written as "idle".
        if (shade) fired_.push_back(sprite_->color == shade->activate ? "activate" : "idle");
        if (which == "toggle" || which == "three") fired_.push_back(Shown());
        EXPECT_EQ(fired_, row.fired);
        // The button goes at once, not at the end of the frame, so that it is gone from the view
        // before the next row makes its own.
        platform::SceneObject::DestroyImmediate(button->sceneObject());
    }
}

TEST_F(LibraryButtonTest, ButtonHearsItsBodyAndAddsARectangleWhenThereIsNone) {
    auto button = Make<TapButton>();
    // Make adds no body, so the one found here was added by the button itself.
    ASSERT_NE(button->body, nullptr);
    EXPECT_NE(dynamic_cast<ZN2DRectangle*>(button->body), nullptr);
    ZNEvent tap = Event(ZNEvent::TAP);
    // The event goes to the body, not to the button, so a "tap" shows that the two are connected.
    EXPECT_TRUE(button->body->TouchEvent(tap));
    button->SetEnabled(false);
    // Once the button is disabled, its body no longer consumes the event, and fired_ keeps its
    // single entry.
    EXPECT_FALSE(button->body->TouchEvent(tap));
    EXPECT_EQ(fired_, (std::vector<std::string>{"tap"}));
}

TEST_F(LibraryButtonTest, TapsWithinTheCoolDownOfGameTimeFireOnce) {
    // Each frame advances game time by 0.05 s, which makes the delays below exact.
    clock().SetStep(0.05);
    auto button = Make<TapButton>();
    ZNEvent tap = Event(ZNEvent::TAP);
    EXPECT_TRUE(button->TouchEventHandler(tap));
    RunFrames(1);  // 0.05 s later
    // The tap inside the cool-down is still consumed, so it does not fall through to what lies
    // behind, but it fires nothing.
    EXPECT_TRUE(button->TouchEventHandler(tap));
    EXPECT_FALSE(button->buttonRdy);
    RunFrames(3);  // 0.2 s after the first
    // Three more frames bring the time to 0.05 + 3 * 0.05 = 0.2 s. The button is ready again,
    // giving two fired taps out of three sent.
    EXPECT_TRUE(button->TouchEventHandler(tap));
    EXPECT_EQ(fired_, (std::vector<std::string>{"tap", "tap"}));
}

TEST_F(LibraryButtonTest, DisablingDuringTheCoolDownLeavesTheButtonReady) {
    auto button = Make<TapButton>();
    ZNEvent tap = Event(ZNEvent::TAP);
    button->TouchEventHandler(tap);
    // No frame runs between the two taps, so time cannot have ended the cool-down. The second one
    // fires only because switching the object off and on made the button ready.
    button->sceneObject()->SetActive(false);
    button->sceneObject()->SetActive(true);
    button->TouchEventHandler(tap);
    EXPECT_EQ(fired_, (std::vector<std::string>{"tap", "tap"}));
}

TEST_F(LibraryButtonTest, TwoShadeButtonReturnsToIdleWhenDisabledDuringAPress) {
    auto button = Make<TwoShadeButton>();
    ZNEvent begin = Event(ZNEvent::TOUCH_BEGIN);
    button->TouchEventHandler(begin);
    EXPECT_EQ(button->buttonState, TwoShadeButton::BUTTON_STATE::ACTIVATE);
    // The press gets no TOUCH_END here, so disabling has to restore both the state and the colour,
    // or the button would stay in its pressed look.
    button->SetEnabled(false);
    EXPECT_EQ(button->buttonState, TwoShadeButton::BUTTON_STATE::IDLE);
    EXPECT_TRUE(sprite_->color == button->idle);
}

TEST_F(LibraryButtonTest, ToggleTappedTwiceEndsOnAndShowsItsEnabledFrame) {
    auto button = Make<ToggleButton>();
    RunFrames(1);
    EXPECT_EQ(Shown(), "on");
    ZNEvent tap = Event(ZNEvent::TAP);
    button->TouchEventHandler(tap);
    EXPECT_FALSE(button->buttonEnabled);
    // Both taps come within one frame and both count, so unlike a tap button the toggle has no
    // cool-down in the way.
    button->TouchEventHandler(tap);
    // The frame shown follows the state at the end of a frame, so one must pass before it is
    // checked.
    RunFrames(1);
    EXPECT_TRUE(button->buttonEnabled);
    EXPECT_EQ(Shown(), "on");
}

TEST_F(LibraryButtonTest, HelloQuenLogsTwoLinesOnATap) {
    auto button = Make<TapButton>();
    button->sceneObject()->AddComponent<HelloQuen>();
    // A frame passes between adding the component and tapping, so it has been running when the tap
    // comes.
    RunFrames(1);
    ZNEvent tap = Event(ZNEvent::TAP);
    button->TouchEventHandler(tap);
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Info, "Hello World"));
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Info, "Foo and Bar"));
}

// Through the main view: the front body carries a tap button.
class TapButtonRoutingTest : public GuiTouchFixture {};

TEST_F(TapButtonRoutingTest, DisabledTapButtonConsumesNothing) {
    auto button = front_->sceneObject()->AddComponent<TapButton>();
    int taps = 0;
    button->TapEvent.AddListener(EventDispatcher<>::ListenerType::Keyed(this, [&] { ++taps; }));
    // The press and release at one point make up a full tap, which a body hears as TOUCH_BEGIN,
    // TOUCH_END and TAP.
    const char* tap = R"([{"time": 0.1, "touch": "down", "finger": 0, "x": 640, "y": 360},
                          {"time": 0.2, "touch": "up", "finger": 0, "x": 640, "y": 360}])";
    Play(tap);
    EXPECT_EQ(taps, 1);
    // While enabled, the front button consumes the touch, so nothing gets through to the body
    // behind it.
    EXPECT_TRUE(TraceOf("back").empty()) << ::testing::PrintToString(Trace());
    // The record of the first play is dropped, so the traces below hold only what the second one
    // caused.
    seen_.clear();
    button->SetEnabled(false);
    Play(tap);
    EXPECT_EQ(taps, 1);
    // With the button disabled, the same touch passes the front body and reaches both the back one
    // and the final listener in full.
    EXPECT_EQ(TraceOf("back"), (std::vector<std::string>{"TOUCH_BEGIN", "TOUCH_END", "TAP"}));
    EXPECT_EQ(TraceOf("final"), (std::vector<std::string>{"TOUCH_BEGIN", "TOUCH_END", "TAP"}));
}

}  // namespace
}  // namespace town::test
