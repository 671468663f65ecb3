// The error dialog state: it shows the texts and runs the action posted to the mailbox last, and
// takes them out of the mailbox.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "support/LogCapture.h"
#include "support/ShippedGuiContent.h"

namespace town::test {
namespace {

// Takes one error from its post to the mailbox through the shown dialog and its button to leaving
// the state. The fixture brings up the shipped GUI content, then the host, then the session, and
// takes them down in reverse. Stale values are posted ahead of the real error, so a value taken
// from the wrong post shows up as an "Old" text, the action "old" or a scale of 0.5.
class ErrorDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseShippedGuiContent();
        host_ = std::make_unique<platform::EngineHost>(
            clock_, std::make_unique<platform::NullRenderer>(true));
        // A fatal failure here skips the test body but TearDown still runs; resetting the session
        // that was never made does nothing.
        ASSERT_NE(GUIMainView::GetInstance(), nullptr);
        host_->Run(1);
        session_ = std::make_unique<Session>();
        host_->Run(1);
    }
    void TearDown() override {
        session_.reset();
        host_.reset();
        ForgetShippedGuiContent();
    }

    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    std::unique_ptr<Session> session_;
    LogCapture logs_;
};

TEST_F(ErrorDialogTest, ShowsWhatWasPostedLastAndLeavesTheMailboxEmpty) {
    // Both actions append here by reference, so the final comparison catches the stale action
    // running as well as the right one running twice.
    std::vector<std::string> ran;
    // Values left from an earlier post are replaced by the post that requests the state.
    session_->AddAsyncResponse("error_message_title", Value("Old title"), false);
    session_->AddAsyncResponse("error_message", Value("old message"), false);
    session_->AddAsyncResponse("error_message_ok_label", Value("Old"), false);
    session_->AddAsyncResponse("error_message_ok_action",
                               Value::FromObject(std::make_shared<std::function<void()>>(
                                   [&ran] { ran.push_back("old"); })),
                               false);
    session_->AddAsyncResponse("error_message_scale", Value(0.5f), false);
    Session::ErrorMessageHandler(
        *session_, "Error", "Something went wrong", "Retry", [&ran] { ran.push_back("retry"); },
        0.85f);
    session_->ProcessStateChanges();

    EXPECT_STREQ(session_->TheState()->ToString(), "Session+ErrorDialog");
    auto* dialog = dynamic_cast<KXGUIConfirmationDialog*>(KXGUI::GetInstance()->PeekGUIScreen());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ChildText("title_label"), "Error");
    EXPECT_EQ(dialog->ChildText("message_label"), "Something went wrong");
    EXPECT_EQ(dialog->ChildText("okay_label"), "Retry");
    // The handler was given one label and one action, so only the okay button is offered. The
    // cancel button still has to exist in the template, as the result of the lookup is
    // dereferenced.
    EXPECT_FALSE(dialog->FindChild("cancel_button")->IsActive());
    auto message = std::dynamic_pointer_cast<KXGUILabel>(dialog->FindChild("message_label"));
    EXPECT_FLOAT_EQ(message->textSprite()->scale.x, 0.85f);
    EXPECT_FLOAT_EQ(message->textSprite()->scale.y, 0.85f);
    EXPECT_EQ(dialog->tform()->localPosition().x, 0.0f);
    EXPECT_EQ(dialog->tform()->localPosition().y, 0.0f);
    // The action's key is already empty before the click below, so the dialog can't fetch the
    // action from the mailbox at that moment.
    for (const char* key : {"error_message_title", "error_message", "error_message_ok_label",
                            "error_message_ok_action", "error_message_scale"})
        EXPECT_TRUE(session_->CheckAsyncRequest(key).IsNull()) << key;

    std::dynamic_pointer_cast<KXGUIButton>(dialog->FindChild("okay_button"))->MockClick();
    EXPECT_EQ(ran, std::vector<std::string>{"retry"});

    // Leaving takes the dialog off the stack.
    const int screens = KXGUI::GetInstance()->GUIScreenCount();
    // The count was taken after the click, so the drop by one belongs to leaving the state and not
    // to the button.
    session_->ChangeState("Stopping", false);
    session_->ProcessStateChanges();
    EXPECT_EQ(KXGUI::GetInstance()->GUIScreenCount(), screens - 1);
    EXPECT_EQ(dynamic_cast<KXGUIConfirmationDialog*>(KXGUI::GetInstance()->PeekGUIScreen()),
              nullptr);
}

}  // namespace
}  // namespace town::test
