// The confirmation dialog as the screen builder makes it: its texts, its buttons and their
// handlers, the cancel button only with a label, its costs, and the error dialog built on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUIImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Transform.h"
#include "session/AndroidBack.h"
#include "support/LogCapture.h"
#include "support/ShippedGuiContent.h"

namespace town::test {
namespace {

// A headless host over the shipped GUI content.
class KXGUIConfirmationDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The content is put in place before the host is built, and one frame runs before the
        // screen context is pushed; the dialogs of the tests are built on top of all three.
        UseShippedGuiContent();
        host_ = std::make_unique<platform::EngineHost>(
            clock_, std::make_unique<platform::NullRenderer>(true));
        ASSERT_NE(GUIMainView::GetInstance(), nullptr);
        host_->Run(1);
        KXUIBuilder::PushNewScreenContext();
    }
    void TearDown() override {
        // The back key stack is a singleton that outlives the test. Entries left on it would show
        // up in the next test's getTopObject and Height, so it is emptied while the host still
        // stands.
        AndroidBack* back = AndroidBack::getInstance();
        while (back->Height() > 0) back->pop();
        // The host goes before the content it was built over is forgotten.
        host_.reset();
        ForgetShippedGuiContent();
    }
    // The name must be that of a button in the dialog's template: for a missing child or another
    // kind of widget the cast gives null, and the call through it is undefined.
    static void Click(KXGUIConfirmationDialog& dialog, const char* button) {
        std::dynamic_pointer_cast<KXGUIButton>(dialog.FindChild(button))->MockClick();
    }
    // Reads the horizontal scale only, from the sprite that draws the label's text.
    static float TextScale(KXGUIConfirmationDialog& dialog, const char* label) {
        return std::dynamic_pointer_cast<KXGUILabel>(dialog.FindChild(label))
            ->textSprite()
            ->scale.x;
    }

    // Each frame advances the time by a fixed 0.1, whatever the real time is, so runs repeat
    // exactly.
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    LogCapture logs_;
};

TEST_F(KXGUIConfirmationDialogTest, ShowsItsTextsAndTheCancelButtonOnlyWithALabel) {
    const struct {
        const char* name;
        std::optional<std::string> cancelLabel;
        bool cancelShown;
        float okayX;
    } cases[] = {
        {"with a cancel label", "NO", true, -2.0f},
        {"without one the accept button is centred", std::nullopt, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handlers hold this vector by reference, so it is declared before the dialog and
        // lives until after the screen is released at the end of the case.
        std::vector<std::string> taps;
        std::shared_ptr<KXGUIConfirmationDialog> dialog =
            KXUIBuilder::MakeAndPushConfirmationDialog(
                nullptr, nullptr, "Sell", "Sell it?", "OK", c.cancelLabel,
                {{"RecipeIcon.png", 5}, {"RecipeIcon.png", 7}}, [&taps] { taps.push_back("ok"); },
                [&taps] { taps.push_back("cancel"); }, false);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(KXGUI::GetInstance()->PeekGUIScreen(), dialog.get());
        EXPECT_EQ(dialog->ChildText("title_label"), "Sell");
        EXPECT_EQ(dialog->ChildText("message_label"), "Sell it?");
        EXPECT_EQ(dialog->ChildText("okay_label"), "OK");
        EXPECT_EQ(dialog->FindChild("cancel_button")->IsActive(), c.cancelShown);
        // The accept button moves to make room: it stands at x -2 beside a visible cancel button
        // and at 0 when it is alone.
        EXPECT_FLOAT_EQ(dialog->FindChild("okay_button")->tform()->localPosition().x, c.okayX);
        EXPECT_EQ(dialog->rewards.size(), 2u);

        // A tap on the background must run neither handler, so it adds nothing to the taps
        // compared below.
        Click(*dialog, "TouchableBackground");
        Click(*dialog, "okay_button");
        // The hidden cancel button is clicked as well. MockClick reaches its handler even then, so
        // both cases expect the same two taps, and hiding the button does not remove its handler.
        Click(*dialog, "cancel_button");
        EXPECT_EQ(taps, (std::vector<std::string>{"ok", "cancel"}));
        // Each case releases its dialog, so the next one starts without it on the screen stack.
        KXUIBuilder::ReleaseTopScreen();
    }
}

// The shipped template bounds the message: a text that fits stays one line, one wider than the
// window breaks at its last blank before the edge, no word cut; an error dialog's smaller text
// breaks at its own size.
TEST_F(KXGUIConfirmationDialogTest, TheMessageBreaksIntoLinesOnlyWhenWiderThanTheWindow) {
    // A '|' in the shown text marks a break and replaces the blank that stood there. The update
    // message has three of them and so four lines, the first ending after "is out.".
    const struct {
        const char* name;
        const char* message;
        float errorScale;  // 0: a plain confirmation
        const char* shown;
    } cases[] = {
        {"a short question", "Sell it?", 0.0f, "Sell it?"},
        {"a sentence wider than the window",
         "Please start the game again to play with your friends.", 0.0f,
         "Please start the game again to|play with your friends."},
        {"three blanks before the edge",
         "A new version of the game is out. Would you like to update it now? It brings new "
         "houses, new friends and new things to make.",
         0.0f,
         "A new version of the game is out.|Would you like to update it now?|It brings new "
         "houses, new friends|and new things to make."},
        {"an error's text that fits at its size", "Purchases need a network connection.",
         KXUIBuilder::kErrorMessageScale, "Purchases need a network connection."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale chooses the builder as well as the text size. The error dialog here uses the
        // shorter overload, with no cancel label or handler.
        std::shared_ptr<KXGUIConfirmationDialog> dialog =
            c.errorScale > 0.0f ? KXUIBuilder::CreateErrorDialog(
                                      nullptr, "Title", c.message, "OK", [] {}, c.errorScale,
                                      KXUIBuilder::kErrorTitleScale)
                                : KXUIBuilder::MakeAndPushConfirmationDialog(
                                      nullptr, nullptr, "Title", c.message, "OK", std::nullopt, {},
                                      nullptr, nullptr, false);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->messageLabel, nullptr);
        ASSERT_NE(dialog->messageLabelBoundary, nullptr);
        // Text() returns the label's text with its breaks, while ChildText, checked next, gives
        // the same message with blanks in their place.
        EXPECT_EQ(dialog->messageLabel->Text(), c.shown);
        // Read as one line, as the message was given.
        EXPECT_EQ(dialog->ChildText("message_label"), c.message);
        // An error dialog registers itself for the back key and no button is clicked here, so its
        // entry is popped by hand before the next case. The plain confirmation needs no such step.
        if (c.errorScale > 0.0f) AndroidBack::getInstance()->pop();
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(KXGUIConfirmationDialogTest, TheExpansionDialogPutsTheCostsWordBeforeEachCost) {
    const struct {
        const char* name;
        bool expansion;
        std::string prefix;
    } cases[] = {
        {"a confirmation: no prefix", false, ""},
        {"the expansion purchase", true, Language::Get("!!PREFAB_COSTS")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both builders have the same signature, which the conditional needs to give one pointer
        // type. Default arguments do not work through a function pointer, so the call spells out
        // all ten.
        auto make = c.expansion ? &KXUIBuilder::MakeAndPushExpansionDialog
                                : &KXUIBuilder::MakeAndPushConfirmationDialog;
        std::shared_ptr<KXGUIConfirmationDialog> dialog = make(
            nullptr, nullptr, "Land", "Buy it?", "OK", "NO", {{"RecipeIcon.png", 5}}, [] {}, [] {},
            false);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->rewards.size(), 1u);
        // The dialog keeps only weak references to its cost images, so each must be locked, and
        // checked for null, before use.
        std::shared_ptr<KXGUIImage> reward = dialog->rewards[0].lock();
        ASSERT_NE(reward, nullptr);
        auto prefix =
            std::dynamic_pointer_cast<KXGUILabel>(reward->FindChild("reward_prefix_label"));
        // The prefix label exists in both kinds of dialog; in a plain confirmation it is there
        // with an empty text.
        ASSERT_NE(prefix, nullptr);
        EXPECT_EQ(prefix->Text(), c.prefix);
        // The shipped sheet has the word.
        EXPECT_EQ(c.prefix.empty(), !c.expansion);
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(KXGUIConfirmationDialogTest, AnErrorDialogIsClosedByItsButtonsOrTheBackKeyAsAccept) {
    const struct {
        const char* name;
        std::optional<std::string> cancelLabel;
        bool withCancelHandler;
        bool cancelShown;
    } cases[] = {
        {"a cancel label and handler", "Later", true, true},
        {"a cancel label without a handler", "Later", false, false},
        {"a cancel handler without a label", std::nullopt, true, false},
    };
    AndroidBack* back = AndroidBack::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ran;
        std::function<void()> cancel;
        // Without a handler the std::function stays empty, and the dialog then hides the cancel
        // button even if it has a label. Only label and handler together show it.
        if (c.withCancelHandler) cancel = [&ran] { ran.push_back("cancel"); };
        std::shared_ptr<KXGUIConfirmationDialog> dialog = KXUIBuilder::CreateErrorDialog(
            nullptr, "Error", "It failed", "OK", [&ran] { ran.push_back("ok"); }, c.cancelLabel,
            cancel, KXUIBuilder::kErrorMessageScale, KXUIBuilder::kErrorTitleScale);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->FindChild("cancel_button")->IsActive(), c.cancelShown);
        // The expected sizes are written as numbers, not taken from the builder's constants, so
        // changing either constant fails here.
        EXPECT_FLOAT_EQ(TextScale(*dialog, "message_label"), 0.85f);
        EXPECT_FLOAT_EQ(TextScale(*dialog, "title_label"), 0.45f);
        EXPECT_EQ(dialog->tform()->localPosition().x, 0.0f);
        EXPECT_EQ(dialog->tform()->localPosition().y, 0.0f);
        // The dialog has registered itself for the back key as the top entry, with no call from
        // the test.
        EXPECT_EQ(back->getTopObject(), dialog.get());

        // The back key's registration runs the accept handler; the button then finds it gone.
        AndroidBack::Action action = back->pop();
        ASSERT_NE(action, nullptr);
        (*action)();
        EXPECT_EQ(ran, std::vector<std::string>{"ok"});
        // The pop above took the entry off, so it is pushed again to give the button click below
        // something to remove.
        back->push(action, dialog.get());
        if (c.cancelShown) {
            Click(*dialog, "cancel_button");
            EXPECT_EQ(ran, (std::vector<std::string>{"ok", "cancel"}));
        } else {
            // With no cancel button to press, accept is clicked instead. Its handler already ran
            // once for the back key and runs again, hence "ok" twice.
            Click(*dialog, "okay_button");
            EXPECT_EQ(ran, (std::vector<std::string>{"ok", "ok"}));
        }
        // The entry pushed back above is gone, so the click on either button has taken the dialog
        // off the back key stack.
        EXPECT_EQ(back->Height(), 0u);
        KXUIBuilder::ReleaseTopScreen();
    }
}

}  // namespace
}  // namespace town::test
