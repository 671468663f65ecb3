// The credits over the shipped templates: the panel placed and the region fitted to it, the
// drift routine ended by the first touch, and a second opening starting at the top with the
// same pooled panel.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/CommonUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/menus/KXGUICreditsScreen.h"
#include "gui/screens/menus/KXGUICreditsSlot.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/ToolkitComponents.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/MainViewFixture.h"
#include "support/QualitySettingsState.h"

namespace town::test {
namespace {

class KXGUICreditsScreenTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ToolkitComponents::Register();
        KXGUICreditsScreen::slotPool.reset();
        ContentViewFixture::SetUp();
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
    }
    void TearDown() override {
        KXUIBuilder::ClearScreenCache();
        KXGUICreditsScreen::slotPool.reset();
        quality_.Restore();
        ContentViewFixture::TearDown();
    }
    // Opens the credits and runs frames until the slide-in registered the region and CreateUI
    // placed the panel.
    std::shared_ptr<KXGUICreditsScreen> Open() {
        auto credits = KXUIBuilder::MakeAndPushCreditsUI(nullptr, [this] { ++closes_; });
        if (!credits) return nullptr;
        for (int i = 0; i < 30 && ActiveSlots() == 0; ++i) RunFrames(1);
        return credits;
    }
    static int ActiveSlots() {
        return KXGUICreditsScreen::slotPool
                   ? static_cast<int>(KXGUICreditsScreen::slotPool->ActiveSet().Count())
                   : 0;
    }

    QualitySettingsState quality_;
    int closes_ = 0;
};

TEST_F(KXGUICreditsScreenTest, OnePanelHangsAtTheMarkerAndTheRegionSpansItsBoundary) {
    auto credits = Open();
    ASSERT_NE(credits, nullptr);
    ASSERT_NE(credits->region, nullptr);
    ASSERT_EQ(ActiveSlots(), 1);
    const std::shared_ptr<KXGUICreditsSlot> slot =
        *KXGUICreditsScreen::slotPool->ActiveSet().begin();
    EXPECT_EQ(slot->sceneObject()->name(), "CreditsSlot");
    EXPECT_TRUE(slot->sceneObject()->activeInHierarchy());
    EXPECT_EQ(slot->tform()->parent(), credits->region->Marker()->tform());
    EXPECT_EQ(slot->tform()->localPosition(), platform::Vector3::zero);
    // The panel is taller than the region, so it can be dragged through; the marker starts at
    // the top.
    EXPECT_GT(credits->region->MaxScroll().y, credits->region->MinScroll().y);
    EXPECT_EQ(credits->region->Marker()->WorldPosition(), credits->region->MinScroll());
}

TEST_F(KXGUICreditsScreenTest, ATouchInTheFirstFrameEndsTheDriftAfterOneStep) {
    auto credits = Open();
    ASSERT_NE(credits, nullptr);
    credits->region->touchedSemaphore = KXGUIScrollRegion::RESET_TOUCH_SEMAPHORE;
    RunFrames(8);
    EXPECT_EQ(credits->scrollingSteps, 1);
    EXPECT_FALSE(credits->keepScrolling);
}

TEST_F(KXGUICreditsScreenTest, UntouchedTheDriftFeedsRaisedSamplesEveryFrame) {
    auto credits = Open();
    ASSERT_NE(credits, nullptr);
    RunFrames(6);
    EXPECT_TRUE(credits->keepScrolling);
    EXPECT_GE(credits->scrollingSteps, 4);
    // No drag: the region does not move the panel by itself.
    EXPECT_EQ(credits->region->Marker()->WorldPosition(), credits->region->MinScroll());
}

TEST_F(KXGUICreditsScreenTest, ASecondOpeningStartsAtTheTopWithTheSamePooledPanel) {
    auto credits = Open();
    ASSERT_NE(credits, nullptr);
    ASSERT_EQ(ActiveSlots(), 1);
    const std::shared_ptr<KXGUICreditsSlot> first =
        *KXGUICreditsScreen::slotPool->ActiveSet().begin();
    credits->region->SetScroll(credits->region->MaxScroll());
    KXUIBuilder::ReleaseTopScreen();
    EXPECT_EQ(ActiveSlots(), 0);
    EXPECT_EQ(KXGUICreditsScreen::slotPool->SizeOfPool(), 1);

    auto again = Open();
    ASSERT_EQ(again, credits);
    ASSERT_EQ(ActiveSlots(), 1);
    EXPECT_EQ(*KXGUICreditsScreen::slotPool->ActiveSet().begin(), first);
    EXPECT_EQ(KXGUICreditsScreen::slotPool->SizeOfPool(), 0);
    EXPECT_EQ(again->region->Marker()->WorldPosition(), again->region->MinScroll());
    EXPECT_EQ(first->tform()->parent(), again->region->Marker()->tform());
}

}  // namespace
}  // namespace town::test
