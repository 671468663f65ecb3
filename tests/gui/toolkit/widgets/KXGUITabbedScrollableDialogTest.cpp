// The scrollable tabbed dialog: a tab switch gives every slot back and loads the other tab's
// slots in the one region; slots stand in a single row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/widgets/KXGUITabBar.h"
#include "gui/toolkit/widgets/KXGUITabButton.h"
#include "gui/toolkit/widgets/KXTabbing.h"
#include "gui/toolkit/widgets/TestTabbedDialogs.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/MainViewFixture.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

// PlaySound is a static hook that outlives the test, so the fixture borrows it: it is saved,
// pointed at sounds_, and put back at the end.
class KXGUITabbedScrollableDialogTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ContentViewFixture::SetUp();
        RunFrames(1);  // the library loads its atlases
        TestTabbedScrollableDialog::Register();
        savedPlay_ = GUISessionHooks::PlaySound;
        GUISessionHooks::PlaySound = [this](SoundEffectManager*, const std::string& id) {
            sounds_.push_back(id);
        };
    }
    void TearDown() override {
        // The hook's lambda holds this fixture's address, so leaving it installed would let a
        // later test write into a destroyed object.
        GUISessionHooks::PlaySound = savedPlay_;
        ContentViewFixture::TearDown();
        ResetToolkitCaches();
    }
    // Makes a dialog with two tabs whose sizes differ on purpose: the 12 slots of A do not fit the
    // region at once, while the 3 of B do.
    std::shared_ptr<TestTabbedScrollableDialog> MakeStore() {
        auto dialog = TestTabbedScrollableDialog::Make(view_->sceneObject(),
                                                       platform::Vector2(600.0f, 120.0f));
        objects_.push_back(dialog->sceneObject()->shared_from_this());
        for (const char* name : {"A", "B"})
            dialog->given.push_back(std::make_shared<TestCategory>(name, "RecipeIcon.png"));
        dialog->slotCounts = {{"A", 12}, {"B", 3}};
        // The categories and slot counts are filled in first, since this call sets the dialog
        // going with them.
        dialog->SetManagers(nullptr);
        return dialog;
    }
    // An entry of slotRefs may be empty, so only those holding a slot count as live. Names follow
    // the container's order.
    static std::vector<std::string> LiveSlots(TestTabbedScrollableDialog& dialog) {
        std::vector<std::string> names;
        for (const auto& [index, slot] : dialog.slotRefs) {
            if (slot) names.push_back(slot->name());
        }
        return names;
    }

    decltype(GUISessionHooks::PlaySound) savedPlay_;
    std::vector<std::string> sounds_;
    std::vector<platform::SceneObjectPtr> objects_;
};

TEST_F(KXGUITabbedScrollableDialogTest, TheRegionsReadinessOpensTheFirstTab) {
    auto dialog = MakeStore();
    RunFrames(12);  // the slide ends, the region registers and the first tab loads
    EXPECT_EQ(dialog->builds.finished, std::vector<std::string>{"A"});
    const std::vector<std::string> live = LiveSlots(*dialog);
    ASSERT_FALSE(live.empty());
    // The span starts at the first slot, as the dialog opens unscrolled.
    EXPECT_EQ(live.front(), "A_0");
    EXPECT_LT(live.size(), 12u);  // only the span exists
    // The tab's container hangs under the region's marker, not directly under the dialog.
    EXPECT_EQ(dialog->currentTab->sceneObject()->parent().get(),
              dialog->region->Marker()->sceneObject());
    EXPECT_TRUE(sounds_.empty());
}

TEST_F(KXGUITabbedScrollableDialogTest, ASwitchGivesEverySlotBackAndLoadsTheOtherTab) {
    auto dialog = MakeStore();
    RunFrames(12);
    KXTabbing::TabBar(*dialog)->buttons[1]->MockClick();
    RunFrames(3);
    EXPECT_EQ(dialog->builds.finished, (std::vector<std::string>{"A", "B"}));
    // The whole list is compared, so a slot of A that was not given back would fail here just like
    // a missing slot of B.
    EXPECT_EQ(LiveSlots(*dialog), (std::vector<std::string>{"B_0", "B_1", "B_2"}));
    EXPECT_EQ(dialog->SlotCount(), 3);
    EXPECT_EQ(sounds_, std::vector<std::string>{"SwitchTab"});
    EXPECT_FALSE(dialog->mustWaitForInfoToLoad);
    // ViewTab of the shown tab builds it again; one build stays.
    const size_t made = static_cast<size_t>(dialog->slotsMade);
    dialog->ViewCurrentTab();
    RunFrames(3);
    EXPECT_EQ(dialog->builds.finished, (std::vector<std::string>{"A", "B", "B"}));
    EXPECT_EQ(LiveSlots(*dialog).size(), 3u);
    EXPECT_EQ(static_cast<size_t>(dialog->slotsMade), made);  // the pool served them
}

TEST_F(KXGUITabbedScrollableDialogTest, SlotsStandInOneRow) {
    auto dialog = MakeStore();
    struct Case {
        float width;
        float x;
        int32_t index;
    };
    // The index is x divided by the width, rounded down: 4.6 / 1.5 is about 3.07 and gives 3. Just
    // left of the row, -0.1 must give -1, where cutting off the fraction would give 0. A width of
    // zero has no valid slot and also answers -1.
    const Case cases[] = {{1.5f, 0.0f, 0}, {1.5f, 1.49f, 0},  {1.5f, 1.5f, 1},
                          {1.5f, 4.6f, 3}, {1.5f, -0.1f, -1}, {0.0f, 3.0f, -1}};
    for (const Case& c : cases) {
        dialog->slotSize = platform::Vector2(c.width, 1.0f);
        EXPECT_EQ(dialog->GetSlotIndex(platform::Vector2(c.x, -0.5f)), c.index) << c.x;
    }
    dialog->slotSize = platform::Vector2(1.5f, 1.0f);
    // Slot 4 begins at 4 * 1.5 = 6.0, with no vertical part because there is one row.
    EXPECT_EQ(dialog->GetSlotOffset(4), platform::Vector3(6.0f, 0.0f, 0.0f));
    // Without a shown tab ViewCurrentTab does nothing.
    auto fresh = MakeStore();
    // No frame has run for this dialog, so its region has not yet opened the first tab.
    fresh->ViewCurrentTab();
    EXPECT_TRUE(fresh->builds.started.empty());
}

}  // namespace
}  // namespace town::test
