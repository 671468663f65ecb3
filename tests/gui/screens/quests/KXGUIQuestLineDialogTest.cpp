// The quest-line dialogs over the demo templates: the banner of each form with its text scale
// cut off, the reward window hidden without rewards, and a prompt that lacked its fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../residents/ResidentTownFixture.h"
#include "content/Reward.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/quests/KXGUIQuestLineDialog.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"

namespace town::test {
namespace {

// Each test builds a dialog through KXUIBuilder, passing text keys and picture names, and then
// reads the result back from the dialog's named child widgets. The text sheet is shared state
// outside the fixture object: it is set before each test body and reset afterwards, so the
// expected strings hold only between those two steps. The start and complete forms come from
// separate factory calls but share one dialog type, which lets one set of checks cover both.
class KXGUIQuestLineDialogTest : public ResidentTownFixture {
  protected:
    void SetUp() override {
        ResidentTownFixture::SetUp();
        Language::SetCurrentSheet({{"!!EARNED_A_THING_DIALOG", "You earned {0}!~0.8"},
                                   {"!!YOU_WILL_EARN_A_THING_DIALOG", "A prize awaits~0.9"},
                                   {"!!LINE_HEADING", "Settling in"},
                                   {"!!LINE_BODY", "Help the town grow."}});
    }
    // Undoes the setup in reverse order: the sheet goes first, while the base fixture is still up.
    void TearDown() override {
        Language::Reset();
        ResidentTownFixture::TearDown();
    }
    static std::string Text(const KXGUIElement& dialog, const char* child) {
        auto* label = dialog.FindChildAs<KXGUILabel>(child);
        return label ? label->Text() : "<none>";
    }
    // One reward with one resource entry, 25 of id 3. The size check of 1 in the banner test
    // depends on this.
    static KXUIBuilder::Rewards Coins() {
        return {Reward::FromDict(Json::Parse(R"({"resources": {"3": 25}})").AsDictionary())};
    }
};

TEST_F(KXGUIQuestLineDialogTest, TheBannerNamesTheEarnedRewardOnlyOnACompleteForm) {
    struct Case {
        const char* name;
        bool complete;
        const char* rewardName;
        const char* banner;
    };
    const Case cases[] = {
        // The start form never names the reward, even one that is a building.
        {"start", false, "", "A prize awaits"},
        {"complete naming a building", true, "Bakery", "You earned Bakery!"},
        {"complete naming nothing", true, "", "A prize awaits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the complete factory takes a reward name, so the start row's rewardName is never
        // passed on. With "Bakery", "You earned {0}!~0.8" becomes "You earned Bakery!"; with "",
        // the complete form uses the other key and shows "A prize awaits".
        std::shared_ptr<KXGUIQuestLineDialog> dialog =
            c.complete ? KXUIBuilder::MakeAndAddQuestLineCompleteDialog(
                             nullptr, TheSession(), Coins(), "!!LINE_HEADING", "!!LINE_BODY",
                             "_blank_.png", "GiftBox.png", c.rewardName)
                       : KXUIBuilder::MakeAndAddQuestLineStartDialog(
                             nullptr, TheSession(), Coins(), "!!LINE_HEADING", "!!LINE_BODY",
                             "_blank_.png", "GiftBox.png");
        ASSERT_NE(dialog, nullptr);
        auto* banner = dialog->FindChildAs<KXGUILabel>("banner_label");
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->Text(), c.banner);
        // The "~N" is cut off the text only: the label keeps the scale it had.
        EXPECT_EQ(banner->textSprite()->textScale, 0.0f);
        EXPECT_EQ(Text(*dialog, "dialog_heading"), "Settling in");
        EXPECT_EQ(Text(*dialog, "dialog_body"), "Help the town grow.");
        EXPECT_TRUE(dialog->rewardWindow->IsActive());
        EXPECT_EQ(dialog->rewards.size(), 1u);
        EXPECT_TRUE(dialog->FindChildAs<KXGUIAtlasImage>("portrait")->Visible());
        dialog->Close();
    }
}

// Passes a reward name but an empty reward list, showing that the list and not the name decides
// whether the window is active.
TEST_F(KXGUIQuestLineDialogTest, NoRewardsHideTheRewardWindow) {
    auto dialog = KXUIBuilder::MakeAndAddQuestLineCompleteDialog(
        nullptr, TheSession(), {}, "!!LINE_HEADING", "!!LINE_BODY", "_blank_.png", "GiftBox.png",
        "Bakery");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->rewardWindow, nullptr);
    EXPECT_FALSE(dialog->rewardWindow->IsActive());
    EXPECT_TRUE(dialog->rewards.empty());
}

TEST_F(KXGUIQuestLineDialogTest, APromptWithoutItsFieldsStillOpensWithEmptyLabelsAndNoPictures) {
    // What the dialog queue builds when the prompt lacked heading, body, portrait or reward.
    auto dialog =
        KXUIBuilder::MakeAndAddQuestLineStartDialog(nullptr, TheSession(), {}, "", "", "", "");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(*dialog, "dialog_heading"), "");
    EXPECT_EQ(Text(*dialog, "dialog_body"), "");
    // The banner takes its text from the sheet, not from the prompt's fields, so it is filled even
    // here.
    EXPECT_EQ(Text(*dialog, "banner_label"), "A prize awaits");
    for (const char* picture : {"portrait", "reward_icon"}) {
        SCOPED_TRACE(picture);
        auto* image = dialog->FindChildAs<KXGUIAtlasImage>(picture);
        // The picture widget must exist and be hidden; an absent one fails here instead of being
        // dereferenced below.
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->Visible());
    }
    EXPECT_FALSE(dialog->rewardWindow->IsActive());
}

}  // namespace
}  // namespace town::test
