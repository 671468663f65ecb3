// The move-in dialog over the demo template: the two messages with the names, the portrait
// shrunk to 128 pixels on its longer side or kept at its own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/chat/KXGUIMoveInDialog.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "session/Session.h"
#include "support/NewGameTest.h"

namespace town::test {
namespace {

// Opens the move-in dialog on a scratch layer over a new demo game, fills it through Setup and
// reads back the portrait's size and the two messages. The portrait test first uses a probe dialog
// to find frames of suitable size, then shows them in dialogs of their own. The message test swaps
// the language sheet, which is shared state, so the teardown resets it after releasing the layer.
class KXGUIMoveInDialogTest : public NewGameTest {
  protected:
    void SetUp() override {
        StartNewGame("mover");
        layer_ = KXUIBuilder::MakeAndPushScratchLayer(&TheSession());
    }
    void TearDown() override {
        KXUIBuilder::ReleaseTopScreen();
        Language::Reset();
    }

    std::shared_ptr<KXGUIScreen> layer_;
};

TEST_F(KXGUIMoveInDialogTest, ThePortraitIsShrunkToItsLongerSideOf128OrKeptAtItsOwnSize) {
    // Frames of the demo atlas, larger and smaller than the icon size, by their own sizes.
    std::string large;
    std::string small;
    {
        std::shared_ptr<KXGUIMoveInDialog> probe =
            KXUIBuilder::MakeAndAddMoveInDialog(layer_.get());
        ASSERT_NE(probe, nullptr);
        // Choosing by measured size keeps the test working if a frame is redrawn, as long as one
        // larger and one smaller frame remain.
        for (const char* frame :
             {"banner.png", "EditModeBar.png", "HudBar.png", "btn_green.png", "HudCoin.png"}) {
            probe->portrait->SetTextureFromAtlas(frame);
            // Puts the image back to the frame's own size and returns that size, so an earlier
            // frame does not affect the measurement.
            const platform::Vector2 own = probe->portrait->ResetSize();
            const float longer = std::max(own.x, own.y);
            if (longer > KXGUIMoveInDialog::ICON_SIZE && large.empty()) large = frame;
            // A frame of size zero is not taken as a small one, since it would have nothing to
            // show.
            if (longer > 0.0f && longer < KXGUIMoveInDialog::ICON_SIZE && small.empty())
                small = frame;
        }
        probe->Close();
    }
    ASSERT_FALSE(large.empty());
    ASSERT_FALSE(small.empty());
    const struct {
        std::string frame;
        bool shrunk;
    } cases[] = {{large, true}, {small, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        std::shared_ptr<KXGUIMoveInDialog> dialog =
            KXUIBuilder::MakeAndAddMoveInDialog(layer_.get());
        ASSERT_NE(dialog, nullptr);
        dialog->Setup("Rosa", "Cottage", c.frame);
        // Has to be read before ResetSize, which overwrites the size that Setup chose.
        const platform::Vector2 shown = dialog->portrait->Size();
        const platform::Vector2 own = dialog->portrait->ResetSize();
        if (c.shrunk) {
            EXPECT_FLOAT_EQ(std::max(shown.x, shown.y), KXGUIMoveInDialog::ICON_SIZE);
            // The shape must survive the shrinking: 256 by 128 would become 128 by 64, a ratio of
            // 2 both times. The tolerance leaves room for rounding.
            EXPECT_NEAR(shown.x / shown.y, own.x / own.y, 0.02f);
        } else {
            EXPECT_EQ(shown.x, own.x);
            EXPECT_EQ(shown.y, own.y);
        }
        dialog->Close();
    }
}

TEST_F(KXGUIMoveInDialogTest, TheMessagesNameTheResidentAndTheHouseOrStandWithoutAPlaceForThem) {
    const struct {
        const char* name;
        const char* characterText;
        const char* buildingText;
        const char* characterShown;
        const char* buildingShown;
    } cases[] = {
        {"with {0}", "{0} moves in!", "Home: {0}", "Rosa moves in!", "Home: Cottage"},
        {"without {0}", "Someone moves in!", "A new home", "Someone moves in!", "A new home"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog is made and filled, so both steps see these texts.
        Language::SetCurrentSheet({{KXGUIMoveInDialog::kCharacterMessage, c.characterText},
                                   {KXGUIMoveInDialog::kBuildingMessage, c.buildingText}});
        std::shared_ptr<KXGUIMoveInDialog> dialog =
            KXUIBuilder::MakeAndAddMoveInDialog(layer_.get());
        ASSERT_NE(dialog, nullptr);
        dialog->Setup("Rosa", "Cottage", "HudCoin.png");
        EXPECT_EQ(dialog->characterMessage->Text(), c.characterShown);
        EXPECT_EQ(dialog->buildingMessage->Text(), c.buildingShown);
        dialog->Close();
    }
}

}  // namespace
}  // namespace town::test
