// The small store dialogs over the shipped templates: the bubble's amount and its cancelling
// bodies, the get-premium prompt with its question and both buttons, and the not-enough dialog's
// price, cost row and premium-spend position.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/store/KXGUIGetJellyDialog.h"
#include "gui/screens/store/KXGUIInsufficientResourcesDialog.h"
#include "gui/screens/store/KXGUIMicroConfirmDialog.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIShadowedLabel.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/AndroidBack.h"
#include "support/LogCapture.h"
#include "support/ShippedGuiContent.h"

namespace town::test {
namespace {

// Every test runs against its own host and its own screen context, so a dialog pushed by one test
// is not on screen in the next. Each test body releases the one screen it pushed, and TearDown
// clears what is shared beyond the host.
class SmallStoreDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shipped content is selected before the host is built. The main view must exist as
        // soon as the host does, before a frame has run. If that assertion fails, gtest skips the
        // test body but still calls TearDown.
        UseShippedGuiContent();
        host_ = std::make_unique<platform::EngineHost>(
            clock_, std::make_unique<platform::NullRenderer>(true));
        ASSERT_NE(GUIMainView::GetInstance(), nullptr);
        host_->Run(1);
        KXUIBuilder::PushNewScreenContext();
    }
    void TearDown() override {
        // The back stack is a singleton that the host does not own, so entries left on it would
        // carry over into the next test. It is emptied while the host is still alive.
        AndroidBack* back = AndroidBack::getInstance();
        while (back->Height() > 0) back->pop();
        host_.reset();
        ForgetShippedGuiContent();
    }
    static void Click(const KXGUIElement& dialog, const char* button) {
        // A missing child and a child of another type both give null here. The fatal assertion
        // returns from Click only, so the calling test carries on and its later check of the taps
        // fails too.
        auto found = std::dynamic_pointer_cast<KXGUIButton>(dialog.FindChild(button));
        ASSERT_NE(found, nullptr) << button;
        found->MockClick();
    }
    static std::string TextOf(const KXGUIElement& dialog, const char* label) {
        auto found = std::dynamic_pointer_cast<KXGUILabel>(dialog.FindChild(label));
        // The placeholder turns a missing label into a readable text mismatch instead of a null
        // dereference.
        return found ? found->Text() : "<no label>";
    }
    static size_t ChildCount(KXGUIElement* element) {
        return element && element->sceneObject()
                   ? static_cast<size_t>(element->sceneObject()->childCount())
                   : 0;
    }

    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    LogCapture logs_;
};

TEST_F(SmallStoreDialogsTest, TheBubbleAsksWithTheAmountAndEveryBodyAroundItCancels) {
    // Both callbacks append to this list by reference, so it records the order of the taps as well
    // as their number.
    std::vector<std::string> taps;
    std::shared_ptr<KXGUIMicroConfirmDialog> bubble = KXUIBuilder::MakeAndPushJjMicroConfirmDialog(
        nullptr, nullptr, "", nullptr, [&taps] { taps.push_back("accept"); },
        [&taps] { taps.push_back("cancel"); }, {640, 360});
    ASSERT_NE(bubble, nullptr);
    // The shipped amount is a shadowed label.
    ASSERT_NE(dynamic_cast<KXGUIShadowedLabel*>(bubble->hardAmountLabel), nullptr);
    // Zero is still shown as a number, and 1250 has no thousands separator.
    const struct {
        int32_t amount;
        const char* shown;
    } cases[] = {
        {12, "12?"},
        {0, "0?"},
        {1250, "1250?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        bubble->SetHardAmount(c.amount);
        EXPECT_EQ(TextOf(*bubble, "amount"), c.shown);
    }
    // The bubble is clicked four times without being pushed again: the first click must accept and
    // the other three must each cancel.
    for (const char* button : {"okay_button", "cancel_button", "touch_mask", "modality_enforcer"})
        Click(*bubble, button);
    EXPECT_EQ(taps, (std::vector<std::string>{"accept", "cancel", "cancel", "cancel"}));
    KXUIBuilder::ReleaseTopScreen();
}

// The prompt asks its question and offers both answers; a set-up puts a moved accept button
// back in its place.
TEST_F(SmallStoreDialogsTest, TheGetPremiumPromptAsksItsQuestionWithBothButtons) {
    std::vector<std::string> taps;
    std::shared_ptr<KXGUIGetJellyDialog> prompt = KXUIBuilder::MakeAndPushGetJellyDialog(
        nullptr, nullptr, "Get Gems", "No gems left", "Want more?", "Buy", std::string("Cancel"),
        {}, [&taps] { taps.push_back("accept"); }, [&taps] { taps.push_back("cancel"); }, true);
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(prompt->acceptButton, nullptr);
    // The first pass checks that the button starts at this remembered position. The pass then
    // moves the button and calls SetUp, so the second pass checks that SetUp put it back.
    const platform::Vector3 original = prompt->originalAcceptButtonPosition;
    for (const char* visit : {"first", "after the accept button moved"}) {
        SCOPED_TRACE(visit);
        EXPECT_EQ(TextOf(*prompt, "title_label"), "Get Gems");
        EXPECT_EQ(TextOf(*prompt, "message_label"), "No gems left");
        EXPECT_EQ(TextOf(*prompt, "cancel_label"), "Cancel");
        EXPECT_EQ(TextOf(*prompt, "question_label"), "Want more?");
        EXPECT_EQ(TextOf(*prompt, "okay_label"), "Buy");
        EXPECT_TRUE(prompt->cancelButton->IsActive());
        EXPECT_TRUE(prompt->acceptButton->IsActive());
        EXPECT_TRUE(prompt->questionLabel->IsActive());
        EXPECT_EQ(prompt->acceptButton->tform()->localPosition(), original);
        prompt->acceptButton->tform()->SetLocalPosition({3.0f, 3.0f, 0.6f});
        prompt->SetUp("Get Gems", "No gems left", "Want more?", "Buy", std::string("Cancel"), {});
    }
    // SetUp takes no callbacks, so these clicks also show that the ones given at the push still
    // work after two more set-ups.
    Click(*prompt, "cancel_button");
    Click(*prompt, "okay_button");
    EXPECT_EQ(taps, (std::vector<std::string>{"cancel", "accept"}));
    // The shipped window sits at depth 0.8.
    EXPECT_FLOAT_EQ(prompt->GetMainWindowZ(), 0.8f);
    KXUIBuilder::ReleaseTopScreen();
}

TEST_F(SmallStoreDialogsTest, TheNotEnoughDialogShowsThePriceOnlyWithTheMissingResources) {
    // A price of 7 with no resources adds no price widget, while a price of 2 beside two resources
    // adds one. The row holds one widget per resource, whether or not there is a price.
    const struct {
        const char* name;
        KXUIBuilder::Resources resources;
        std::optional<int64_t> rmtCost;
        size_t priceWidgets;
        size_t rowWidgets;
    } cases[] = {
        {"no resources: no price even with one", {}, 7, 0, 0},
        {"resources and a price", {{"IconMoney_1.png", 150}, {"IconBread.png", 3}}, 2, 1, 2},
        {"resources without a price", {{"IconMoney_1.png", 150}}, std::nullopt, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case pushes a new dialog with nothing in it, so the counts come from that case's
        // SetUp alone.
        std::shared_ptr<KXGUIInsufficientResourcesDialog> dialog =
            KXUIBuilder::MakeAndPushInsufficientResourcesDialog(nullptr, {}, {}, 0, "", "", nullptr,
                                                                nullptr);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->costMarker, nullptr);
        // The marker may already have children, so only the difference is compared. If SetUp left
        // fewer than before, the unsigned subtraction would wrap to a huge value and fail the
        // check.
        const size_t before = ChildCount(dialog->costMarker);
        dialog->SetUp("Not enough", "Still need", "OK", c.resources, c.rmtCost, "IconGems.png", "");
        EXPECT_EQ(TextOf(*dialog, "title_label"), "Not enough");
        EXPECT_EQ(TextOf(*dialog, "message_label"), "Still need");
        EXPECT_EQ(TextOf(*dialog, "shopping_label"), "OK");
        EXPECT_EQ(ChildCount(dialog->costMarker) - before, c.priceWidgets);
        EXPECT_EQ(dialog->rewards.size(), c.rowWidgets);
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(SmallStoreDialogsTest,
       TheNotEnoughRowIsCentredWhereItsMarkerStartedAndTheBubbleGoesByTheShop) {
    std::shared_ptr<KXGUIInsufficientResourcesDialog> dialog =
        KXUIBuilder::MakeAndPushInsufficientResourcesDialog(
            nullptr, {{3, 150}, {101, 3}}, {{"IconMoney_1.png", 150}, {"IconBread.png", 3}}, 2,
            "IconGems.png", "OK", nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->rewardMarker, nullptr);
    // The position is read before the frames run, because centring the row may move the marker
    // itself.
    const float start = dialog->rewardMarker->WorldPosition().x;
    host_->Run(2);
    ASSERT_EQ(dialog->rewards.size(), 2u);
    EXPECT_NEAR(dialog->rewardCenter.x, start, 1e-4f);
    // This measures the widgets rather than the stored centre. A row that grew only to the right,
    // from start to start + 2, would have its centre at start + 1 and fail.
    EXPECT_NEAR(dialog->rewardMarker->TotalBounds().center.x, start, 1e-3f);
    // Pixels from the top left, where the shop label is.
    EXPECT_EQ(dialog->GetHardSpendPosition(), dialog->storeButtonLabel->GetScreenPosition());
    // Equality alone would also hold if both positions were zero. As y grows downwards, this
    // requires a real place lower than 360 pixels.
    EXPECT_GT(dialog->GetHardSpendPosition().y, 360.0f);
    KXUIBuilder::ReleaseTopScreen();
}

}  // namespace
}  // namespace town::test
