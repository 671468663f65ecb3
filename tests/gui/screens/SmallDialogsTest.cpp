// The small dialogs over the shipped templates: the confirmation's buttons and centred costs,
// the found item's icon and extra button, the progress dialog's rush, the rate-me stages.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "foundation/Json.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/screens/smalldialogs/KXGUIProgressDialog.h"
#include "gui/screens/smalldialogs/KXGUIRateMeDialog.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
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

// Runs the dialogs inside an engine host with a null renderer and a fixed 0.1 s clock. A test has
// KXUIBuilder build a dialog, sets it up or taps it, and reads the outcome from named children
// through X and Text. Work that a dialog leaves for the frame, such as centring or destruction,
// shows after host_->Run(1). SetUp goes from content to host to main view to screen context, and
// TearDown empties the back stack and drops the host before it forgets the content.
class SmallDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseShippedGuiContent();
        host_ = std::make_unique<platform::EngineHost>(
            clock_, std::make_unique<platform::NullRenderer>(true));
        // A fatal failure here ends SetUp, and gtest then skips the test body but still calls
        // TearDown.
        ASSERT_NE(GUIMainView::GetInstance(), nullptr);
        host_->Run(1);
        KXUIBuilder::PushNewScreenContext();
    }
    void TearDown() override {
        // The back stack is reached through a static accessor, so entries left by one test would
        // still be there for the next.
        AndroidBack* back = AndroidBack::getInstance();
        while (back->Height() > 0) back->pop();
        // The host goes while the shipped content is still in use, the reverse of the order in
        // SetUp.
        host_.reset();
        ForgetShippedGuiContent();
    }
    // Gives the child's x relative to its parent, so 0 means centred on the parent's origin. The
    // dialog must have a child of that name.
    static float X(const KXGUIElement& dialog, const char* child) {
        return dialog.FindChild(child)->tform()->localPosition().x;
    }
    // The named child must carry a KXGUILabel, since the cast result is used directly.
    static std::string Text(const KXGUIElement& dialog, const char* child) {
        return std::dynamic_pointer_cast<KXGUILabel>(dialog.FindChild(child))->Text();
    }

    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    LogCapture logs_;
};

// Without a cancel text the accept button moves to x 0. The second SetUp passes "NO" and has to
// undo that move on the same dialog.
TEST_F(SmallDialogsTest, TheConfirmationPutsItsAcceptButtonBackWhenAskedAgainWithACancel) {
    std::shared_ptr<KXGUIConfirmationDialog> dialog = KXUIBuilder::MakeAndPushConfirmationDialog(
        nullptr, nullptr, "Sell", "Sell it?", "OK", std::nullopt, {}, [] {}, [] {}, false);
    ASSERT_NE(dialog, nullptr);
    const float templateX = dialog->originalAcceptButtonPosition.x;
    // If the template itself had the button at 0, the checks below could not tell a centred button
    // from a restored one.
    ASSERT_NE(templateX, 0.0f);
    EXPECT_FLOAT_EQ(X(*dialog, "okay_button"), 0.0f);
    EXPECT_FALSE(dialog->FindChild("cancel_button")->IsActive());

    // The button stands at 0 by now, so its old place can come from the stored original position
    // but not from its present one.
    dialog->SetUp("Sell", "Sell it?", "OK", std::string("NO"), {}, "");
    EXPECT_FLOAT_EQ(X(*dialog, "okay_button"), templateX);
    EXPECT_TRUE(dialog->FindChild("cancel_button")->IsActive());
    EXPECT_EQ(Text(*dialog, "cancel_label"), "NO");
    KXUIBuilder::ReleaseTopScreen();
}

TEST_F(SmallDialogsTest, TheConfirmationsCostsAreCentredUnderTheMessageOnceTheFrameEnds) {
    std::shared_ptr<KXGUIConfirmationDialog> dialog = KXUIBuilder::MakeAndPushConfirmationDialog(
        nullptr, nullptr, "Buy", "Buy it?", "OK", std::string("NO"),
        {{"RecipeIcon.png", 5}, {"GiftBox.png", 7}, {"CoinStack.png", 9}}, [] {}, [] {}, false);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->rewards.size(), 3u);
    // The row is centred during the frame, so its bounds are measured after this run.
    host_->Run(1);
    const float centre = dialog->rewardMarker->TotalBounds().center.x;
    EXPECT_NEAR(centre, dialog->rewardCenter.x, 0.01f);
    // A second frame leaves the centred row where it is.
    host_->Run(1);
    // Compared with the first measurement and not with the target, so a shift added on each frame
    // would show up here.
    EXPECT_NEAR(dialog->rewardMarker->TotalBounds().center.x, centre, 0.001f);
    KXUIBuilder::ReleaseTopScreen();
}

TEST_F(SmallDialogsTest, AFoundItemWithoutATextureShowsNoIconAndTheExtraButtonOnlyWhenAsked) {
    const struct {
        const char* name;
        std::optional<std::string> texture;
        bool extra;
    } cases[] = {
        {"no texture, no extra button", std::nullopt, false},
        {"an icon and the extra button", std::string("GiftBox.png"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<KXGUIFoundItemScreen> dialog =
            KXUIBuilder::MakeAndAddFoundItemScreen(nullptr, nullptr);
        ASSERT_NE(dialog, nullptr);
        dialog->Setup("!!FOUND", "a gift", c.texture, c.extra, "Watch");
        // The icon is judged by its visibility, while the extra button is judged by whether its
        // object is active.
        EXPECT_EQ(dialog->FindChild("icon")->Visible(), c.texture.has_value());
        EXPECT_EQ(dialog->FindChild("extra_button")->IsActive(), c.extra);
        if (c.extra) {
            EXPECT_EQ(Text(*dialog, "extra_label"), "Watch");
        }
        EXPECT_EQ(Text(*dialog, "message_label"), "a gift");
        dialog->Close();
        // Gives the closed dialog a frame before the next case asks for another one.
        host_->Run(1);
    }
}

TEST_F(SmallDialogsTest, TheProgressDialogOffersARushOnlyForAPriceAndClosesBeforeItsAction) {
    const struct {
        const char* name;
        int32_t price;
        bool rush;
    } cases[] = {
        {"a rush cost of 0 offers no rush", 0, false},
        {"a price of 5 shows on the rush button", 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both handlers hold this list by reference, so it is declared ahead of the dialog and
        // outlives the test's pointer to it.
        std::vector<std::string> ran;
        CostPtr price =
            Cost::FromDict(Json::Parse("{\"2\":" + std::to_string(c.price) + "}").AsDictionary());
        std::shared_ptr<KXGUIProgressDialog> dialog = KXUIBuilder::MakeAndAddProgressDialog(
            nullptr, nullptr, "Bakery", "Baking", price, [&ran] { ran.push_back("rush"); },
            [&ran] { ran.push_back("close"); });
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(*dialog, "building_label"), "Bakery");
        EXPECT_EQ(Text(*dialog, "task_label"), "Baking");
        EXPECT_EQ(dialog->FindChild("rush_button")->IsActive(), c.rush);
        EXPECT_FALSE(dialog->FindChild("reward")->IsActive());
        if (c.rush) {
            EXPECT_EQ(Text(*dialog, "rush_cost_label"), "5");
            EXPECT_EQ(dialog->maxJellyCost, 5);
        }
        // Taps the button that the case leaves usable: the rush button for a price of 5, the close
        // button for 0.
        std::dynamic_pointer_cast<KXGUIButton>(dialog->FindChild(c.rush ? "rush_button" : "close"))
            ->MockClick();
        // Comparing the whole list also proves that the other handler stayed silent and that the
        // chosen one ran once.
        EXPECT_EQ(ran, std::vector<std::string>{c.rush ? "rush" : "close"});
        // The tap closes the dialog, and its destruction is checked after one further frame.
        host_->Run(1);
        EXPECT_TRUE(dialog->IsDestroyed());
    }
}

TEST_F(SmallDialogsTest, TheRateMeDialogsStageZeroStandsSymmetricAgainAfterStageTwo) {
    std::shared_ptr<KXGUIRateMeDialog> dialog = KXUIBuilder::MakeAndAddRateMeDialog(nullptr, true);
    ASSERT_NE(dialog, nullptr);
    // The order of the rows matters. Stage 0 puts the buttons at 0.95 and -0.95, stage 2 returns
    // them to the template's places, and the second stage 0 must move them out to the same pair
    // again.
    const struct {
        int32_t stage;
        const char* message;
        const char* later;  // null: hidden
        float acceptX;
        float cancelX;
    } stages[] = {
        {0, "Do you like playing the game?", nullptr, 0.95f, -0.95f},
        {2, "What!? Really?", "BACK", dialog->originalAcceptButtonPosition.x,
         dialog->originalCancelButtonPosition.x},
        {0, "Do you like playing the game?", nullptr, 0.95f, -0.95f},
        {1, "Do you want to rate us?", "LATER", dialog->originalAcceptButtonPosition.x,
         dialog->originalCancelButtonPosition.x},
    };
    EXPECT_TRUE(dialog->acceptButton->unmutable);
    // One dialog goes through all four rows, so whatever a stage fails to reset is carried into
    // the next row and caught there.
    for (const auto& s : stages) {
        SCOPED_TRACE(s.stage);
        dialog->UpdateDialog(s.stage);
        EXPECT_EQ(dialog->Stage, s.stage);
        EXPECT_EQ(Text(*dialog, "message_label"), s.message);
        EXPECT_EQ(dialog->FindChild("later_button")->IsActive(), s.later != nullptr);
        if (s.later) {
            EXPECT_EQ(Text(*dialog, "later_label"), s.later);
        }
        EXPECT_FLOAT_EQ(X(*dialog, "okay_button"), s.acceptX);
        EXPECT_FLOAT_EQ(X(*dialog, "cancel_button"), s.cancelX);
    }
    dialog->Close();
}

}  // namespace
}  // namespace town::test
