// The back button: registered close actions run most recent first, 20 frames are skipped after a
// handled press, guided play blocks it, and with nothing registered it asks whether to quit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "guidance/RestrictInteraction.h"
#include "platform/engine/input/ScriptedInput.h"
#include "session/AndroidBack.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

using Action = AndroidBack::Action;

// A started demo town on the engine; the back key is pressed by a scripted input source.
class AndroidBackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Language::SetCurrentSheet({{"!!ANDROID_QUIT_ALERT", "Do you really want to quit?"}});
        script_ = TownScript::StartedGame();
        back_ = AndroidBack::getInstance();
        back_->addSession(&Town().TheSession());
    }
    void TearDown() override {
        RestrictInteraction::RemoveWhitelistElement(RestrictInteraction::RESTRICT_ALL_UI_ELEMENT());
        back_->addSession(nullptr);
        while (back_->Height() > 0) back_->pop();
        script_.reset();
        Language::Reset();
    }

    TestTown& Town() { return script_->Town(); }
    Session& TheSession() { return Town().TheSession(); }

    // An action that records its name when it runs.
    Action Recording(const std::string& name) {
        return std::make_shared<const std::function<void()>>(
            [this, name] { ran_.push_back(name); });
    }
    // A frame as the driver runs it: the requested state changes first.
    void Frame() {
        TheSession().ProcessStateChanges();
        Town().Frame();
    }
    // Escape held during the next frame only; that frame runs.
    void Press() {
        const double now = Town().Host().engine().unscaledTime();
        using Kind = platform::InputEvent::Kind;
        std::vector<platform::InputEvent> events(2);
        events[0].time = events[1].time = now;
        events[0].kind = Kind::KeyDown;
        events[1].kind = Kind::KeyUp;
        Town().Host().SetInputSource(std::make_shared<platform::ScriptedInput>(std::move(events)));
        Frame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // The confirmation dialog on top of the GUI stack; null when another screen is there.
    KXGUIConfirmationDialog* TopDialog() {
        return dynamic_cast<KXGUIConfirmationDialog*>(KXGUI::GetInstance()->PeekGUIScreen());
    }
    void Click(KXGUIScreen& screen, const char* button) {
        auto found = std::dynamic_pointer_cast<KXGUIButton>(screen.FindChild(button));
        ASSERT_NE(found, nullptr) << button;
        found->MockClick();
    }

    std::unique_ptr<TownScript> script_;
    AndroidBack* back_ = nullptr;
    std::vector<std::string> ran_;
};

TEST_F(AndroidBackTest, APressRunsTheTopActionOrAsksToQuitUnlessTooSoonOrGuided) {
    enum class Guidance { None, WholeGui, WorldObjects };
    struct Registration {
        const char* action;  // null: an empty registration
        int owner;
    };
    // Presses are frame numbers from the first press; the frames between them run.
    const struct {
        const char* name;
        std::vector<Registration> registered;
        Guidance guidance;
        std::vector<int> presses;
        std::vector<std::string> ran;
        size_t heightAfter;
        int dialogs;
    } cases[] = {
        {"one dialog closes, the next press asks to quit",
         {{"a", 1}},
         Guidance::None,
         {0, 21},
         {"a"},
         0,
         1},
        {"the 20 frames after a press are skipped",
         {{"a", 1}, {"b", 2}},
         Guidance::None,
         {0, 20},
         {"b"},
         1,
         0},
        {"the 21st frame after a press is polled",
         {{"a", 1}, {"b", 2}},
         Guidance::None,
         {0, 21},
         {"b", "a"},
         0,
         0},
        {"the same owner twice in a row registers once",
         {{"a", 1}, {"b", 1}},
         Guidance::None,
         {0, 21},
         {"a"},
         0,
         1},
        {"empty registrations are popped with their owners",
         {{"a", 1}, {"b", 2}, {nullptr, 3}, {nullptr, 4}},
         Guidance::None,
         {0},
         {"b"},
         1,
         0},
        {"a press while the quit dialog shows does nothing",
         {},
         Guidance::None,
         {0, 21, 42},
         {},
         0,
         1},
        {"guidance holding the whole GUI back blocks it",
         {{"a", 1}},
         Guidance::WholeGui,
         {0},
         {},
         1,
         0},
        {"guidance whitelisting world objects blocks it",
         {{"a", 1}},
         Guidance::WorldObjects,
         {0},
         {},
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a town of its own.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        ran_.clear();
        // Owners are only compared, never used: distinct addresses are enough.
        std::vector<int> owned(8);
        for (const Registration& r : c.registered)
            back_->push(r.action ? Recording(r.action) : nullptr,
                        reinterpret_cast<KXGUIElement*>(&owned[static_cast<size_t>(r.owner)]));
        if (c.guidance == Guidance::WholeGui)
            RestrictInteraction::AddWhitelistElement(
                RestrictInteraction::RESTRICT_ALL_UI_ELEMENT());
        if (c.guidance == Guidance::WorldObjects)
            RestrictInteraction::AddWhitelistSimulated(*Town().World(), 1);
        const int screensBefore = KXGUI::GetInstance()->GUIScreenCount();

        int frame = 0;
        for (int press : c.presses) {
            Frames(press - frame);
            Press();
            frame = press + 1;
        }
        Frames(2);

        EXPECT_EQ(ran_, c.ran);
        EXPECT_EQ(back_->Height(), c.heightAfter);
        EXPECT_EQ(KXGUI::GetInstance()->GUIScreenCount() - screensBefore, c.dialogs);
        EXPECT_EQ(back_->IsShowingQuitDlg(), c.dialogs == 1);
        if (c.dialogs == 1) {
            ASSERT_NE(TopDialog(), nullptr);
            EXPECT_EQ(TopDialog()->ChildText("title_label"), "Quit");
            EXPECT_EQ(TopDialog()->ChildText("message_label"), "Do you really want to quit?");
            EXPECT_EQ(TopDialog()->ChildText("okay_label"), "YES");
            EXPECT_EQ(TopDialog()->ChildText("cancel_label"), "NO");
        }
    }
}

TEST_F(AndroidBackTest, NoClosesTheQuestionAndTakesAPlayModeBackToPlaying) {
    const struct {
        const char* state;
        const char* after;
    } cases[] = {
        {"Editing", "Session+Playing"},
        {"SelectedPlaying", "Session+Playing"},
        {"Sunset", "Session+Sunset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        TheSession().ChangeState(c.state, false);
        Frames(1);
        Press();
        ASSERT_NE(TopDialog(), nullptr);
        Click(*TopDialog(), "cancel_button");
        Frames(1);

        EXPECT_FALSE(back_->IsShowingQuitDlg());
        EXPECT_EQ(TopDialog(), nullptr);
        EXPECT_STREQ(TheSession().TheState()->ToString(), c.after);
        // The question can be asked again once the delay is over.
        Frames(20);
        Press();
        EXPECT_TRUE(back_->IsShowingQuitDlg());
        Click(*TopDialog(), "cancel_button");
        Frames(21);
    }
}

TEST_F(AndroidBackTest, YesStopsTheSessionAndQuitsThreeTenthsOfASecondLaterForGood) {
    Press();
    ASSERT_NE(TopDialog(), nullptr);
    Click(*TopDialog(), "okay_button");
    EXPECT_TRUE(back_->IsQuiting());
    EXPECT_FALSE(back_->IsShowingQuitDlg());

    Frames(1);
    EXPECT_STREQ(TheSession().TheState()->ToString(), "Session+Stopping");
    EXPECT_FALSE(Town().Host().engine().quitRequested());
    Frames(1);
    EXPECT_FALSE(Town().Host().engine().quitRequested());
    Frames(1);
    EXPECT_TRUE(Town().Host().engine().quitRequested());

    // Nothing registered later is run by the back key.
    back_->push(Recording("late"), nullptr);
    Frames(21);
    Press();
    EXPECT_TRUE(ran_.empty());
}

// Two error dialogs open in turn; the lower one is closed by its own button. Only its own
// registration goes, so the back key still closes the upper one.
TEST_F(AndroidBackTest, AScreenClosedByItsButtonTakesOnlyItsOwnRegistration) {
    Session* session = &TheSession();
    std::shared_ptr<KXGUIConfirmationDialog> lower = KXUIBuilder::CreateErrorDialog(
        session, "Lower", "first", "OK", [this] { ran_.push_back("lower"); },
        KXUIBuilder::kErrorMessageScale, KXUIBuilder::kErrorTitleScale);
    std::shared_ptr<KXGUIConfirmationDialog> upper = KXUIBuilder::CreateErrorDialog(
        session, "Upper", "second", "OK", [this] { ran_.push_back("upper"); },
        KXUIBuilder::kErrorMessageScale, KXUIBuilder::kErrorTitleScale);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(back_->Height(), 2u);
    EXPECT_EQ(back_->getTopObject(), upper.get());

    Click(*lower, "okay_button");
    EXPECT_EQ(ran_, std::vector<std::string>{"lower"});
    EXPECT_EQ(back_->Height(), 1u);
    EXPECT_EQ(back_->getTopObject(), upper.get());

    Press();
    EXPECT_EQ(ran_, (std::vector<std::string>{"lower", "upper"}));
    EXPECT_EQ(back_->Height(), 0u);

    // An action that is not registered comes back as it is and moves nothing.
    back_->push(Recording("kept"), nullptr);
    const Action stranger = Recording("stranger");
    EXPECT_EQ(back_->pop(stranger), stranger);
    EXPECT_EQ(back_->Height(), 1u);
}

}  // namespace
}  // namespace town::test
