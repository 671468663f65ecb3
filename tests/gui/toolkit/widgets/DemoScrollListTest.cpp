// The shipped scroll list demo: it slides in, registers its region, takes its twenty slots
// under the marker with the bar sized to them, scrolls by a drag, and its spinner turns.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNAnimatedAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIScrollBar.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/MainViewFixture.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

using platform::Vector3;

class DemoScrollListTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ContentViewFixture::SetUp();
        RunFrames(1);  // the library loads its atlases
    }
    void TearDown() override {
        ContentViewFixture::TearDown();
        ResetToolkitCaches();
    }
    // The list builder's part: the slots under the marker, and once their meshes are built
    // (a frame later) the range over them and the start.
    void BuildList(KXGUIScrollableDialog& dialog) {
        KXGUIScrollRegion& region = *dialog.region;
        auto items = dialog.FindChild("items");
        const std::vector<platform::SceneObjectPtr> slots = items->sceneObject()->children();
        for (const platform::SceneObjectPtr& slot : slots) {
            const Vector3 local = slot->transform().localPosition();
            slot->SetParent(region.Marker()->sceneObject(), false);
            slot->transform().SetLocalPosition(local);
        }
        RunFrames(1);
        dialog.Setup();
    }
};

TEST_F(DemoScrollListTest, TheDemoListScrollsItsTwentySlotsAndItsSpinnerTurns) {
    auto dialog = std::dynamic_pointer_cast<KXGUIScrollableDialog>(
        KXGUI::InstantiateTemplate("Prefabs/GUI/Screens/DemoScrollList"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->region, nullptr);
    ASSERT_NE(dialog->region->scrollBar, nullptr);
    auto spinner = dialog->FindChild("window")->sceneObject()->FindInChildren("spinner");
    ASSERT_NE(spinner, nullptr);
    auto turning = spinner->GetComponent<ZNAnimatedAtlasSprite>();
    std::set<int> shown;
    for (int frame = 0; frame < 8; ++frame) {
        RunFrames(1);
        shown.insert(turning->currentFrame);
    }
    EXPECT_GE(shown.size(), 6u);
    EXPECT_EQ(turning->FrameCount(), 12);
    ASSERT_TRUE(dialog->region->isReady);
    BuildList(*dialog);
    KXGUIScrollRegion& region = *dialog->region;
    EXPECT_EQ(region.Marker()->sceneObject()->childCount(), 20);
    // Twenty rows 0.6 apart, the last 0.56 tall, in a window 3.8 tall.
    EXPECT_NEAR(region.MaxScroll().y - region.MinScroll().y, 19 * 0.6f + 0.56f - 3.8f, 1e-3f);
    EXPECT_NEAR(region.scrollBar->thumb->Size().y, 380.0f * 3.8f / (19 * 0.6f + 0.56f), 0.05f);
    Quen::ZNEvent evt;
    evt.type = Quen::ZNEvent::TOUCH_BEGIN;
    evt.position = platform::Vector2(640, 300);
    region.ScrollHandler(evt);
    evt.type = Quen::ZNEvent::TOUCH_MOVE;
    evt.position = platform::Vector2(640, 500);
    region.ScrollHandler(evt);
    EXPECT_NEAR(region.Marker()->WorldPosition().y - region.MinScroll().y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace town::test
