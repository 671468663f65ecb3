/*
 * Fills a scroll region with one pooled credits panel and keeps nudging the region's momentum
 * until the player touches it. CreateUI uses the session stored by Setup: it takes the panel,
 * sizes the region from it, then starts the drift routine. The routine ends through keepScrolling
 * or through Deactivate, which also hands the panels back to the static pool.
 */
#include "gui/screens/menus/KXGUICreditsScreen.h"

#include "gui/screens/menus/KXGUICreditsSlot.h"
#include "gui/toolkit/widgets/KXGUIImage.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/ObjectTemplate.h"

namespace town {

namespace {

const char* const kScrollingCredits = "ScrollingCredits";
// The raise of each drift sample, world units.
constexpr float kDriftRaise = 0.005f;

}  // namespace

void KXGUICreditsScreen::RegisterComponentType() {
    KXGUICreditsSlot::RegisterComponentType();
    if (platform::ComponentRegistry::Find("KXGUICreditsScreen")) return;
    auto type = platform::ComponentRegistry::Register<KXGUICreditsScreen>("KXGUICreditsScreen");
    type.Inherit<KXGUIElement>();
    type.Field("region", &KXGUICreditsScreen::region);
    type.Field("slotTemplate", &KXGUICreditsScreen::slotTemplate);
}

void KXGUICreditsScreen::Setup(Session* value) { session = value; }

std::shared_ptr<KXGUICreditsSlot> KXGUICreditsScreen::CreateCreditsSlot(Session* value,
                                                                        KXGUIElement* anchor,
                                                                        platform::Vector3 offset) {
    std::shared_ptr<KXGUICreditsSlot> slot =
        KXGUICreditsSlot::Take(slotPool, &KXGUICreditsSlot::MakeCreditsSlot);
    if (slot) slot->Setup(value, this, anchor, offset);
    return slot;
}

void KXGUICreditsScreen::CreateUI() {
    if (!region) return;
    std::shared_ptr<KXGUICreditsSlot> slot =
        CreateCreditsSlot(session, region->Marker(), platform::Vector3::zero);
    // The panel's boundary in pixels, as world units.
    std::shared_ptr<KXGUIImage> boundary =
        slot ? std::dynamic_pointer_cast<KXGUIImage>(slot->FindChild("slot_boundary")) : nullptr;
    // The panel has to exist by now, since its child is what gets measured. A boundary of 1000 by
    // 4000 pixels gives a scroll rect of 10 by 40 units; with no panel or no boundary the default
    // size is used.
    const platform::Vector2 size = boundary ? boundary->Size() : platform::Vector2();
    region->ResetScroll(platform::Rect(0.0f, 0.0f, size.x * 0.01f, size.y * 0.01f));
    region->ResetToMinScroll();
    // A drift left from an earlier CreateUI is stopped first, so that two routines never feed the
    // same momentum.
    StopRoutine(kScrollingCredits);
    scrollingSteps = 0;
    StartRoutine(kScrollingCredits, ScrollingCredits());
}

platform::Routine KXGUICreditsScreen::ScrollingCredits() {
    co_await platform::WaitForFrame{};
    keepScrolling = true;
    while (keepScrolling) {
        if (!region) co_return;
        // The touch only clears the flag, so this pass still feeds one last sample and counts its
        // step before the loop ends.
        if (region->WasRecentlyTouched()) keepScrolling = false;
        if (KXGUIElement* marker = region->Marker()) {
            platform::Vector3 at = marker->WorldPosition();
            // The raise is added to the marker's present position, not to the last sample, so it
            // does not pile up from frame to frame.
            at.y += kDriftRaise;
            region->momentum.TrackForSmoothing(at);
            region->momentum.CalculateSmoothVelocity();
        }
        ++scrollingSteps;
        co_await platform::WaitForFrame{};
    }
}

void KXGUICreditsScreen::Deactivate() {
    // The drift stops before its panel is given back.
    StopRoutine(kScrollingCredits);
    keepScrolling = false;
    KXGUICreditsSlot::GiveBackAll(slotPool);
    KXGUIScrollableDialog::Deactivate();
}

}  // namespace town
