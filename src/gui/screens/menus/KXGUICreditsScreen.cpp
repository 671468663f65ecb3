#include "gui/screens/menus/KXGUICreditsScreen.h"

#include <vector>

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

void KXGUICreditsScreen::DropStaleSlots() {
    auto stale = [](const std::shared_ptr<KXGUICreditsSlot>& slot) {
        return !slot || !slot->sceneObject() || slot->sceneObject()->IsDestroyPending();
    };
    bool gone = !slotPool;
    if (slotPool) {
        for (const auto& slot : slotPool->ActiveSet()) gone = gone || stale(slot);
        std::vector<std::shared_ptr<KXGUICreditsSlot>> idle;
        while (slotPool->SizeOfPool() > 0) idle.push_back(slotPool->Create());
        for (const auto& slot : idle) {
            gone = gone || stale(slot);
            slotPool->Release(slot);
        }
    }
    if (gone) slotPool = std::make_shared<SlotPool>();
}

std::shared_ptr<KXGUICreditsSlot> KXGUICreditsScreen::CreateCreditsSlot(Session* value,
                                                                        KXGUIElement* anchor,
                                                                        platform::Vector3 offset) {
    DropStaleSlots();
    std::shared_ptr<KXGUICreditsSlot> slot;
    if (slotPool->SizeOfPool() > 0) {
        slot = slotPool->Create();
    } else if (std::shared_ptr<KXGUICreditsSlot> made = KXGUICreditsSlot::MakeCreditsSlot()) {
        slot = slotPool->Create([made] { return made; });
    }
    if (!slot) return nullptr;
    slot->SetActive(true);
    slot->Setup(value, this, anchor, offset);
    return slot;
}

void KXGUICreditsScreen::CreateUI() {
    if (!region) return;
    std::shared_ptr<KXGUICreditsSlot> slot =
        CreateCreditsSlot(session, region->Marker(), platform::Vector3::zero);
    // The panel's boundary in pixels, as world units.
    std::shared_ptr<KXGUIImage> boundary =
        slot ? std::dynamic_pointer_cast<KXGUIImage>(slot->FindChild("slot_boundary")) : nullptr;
    const platform::Vector2 size = boundary ? boundary->Size() : platform::Vector2();
    region->ResetScroll(platform::Rect(0.0f, 0.0f, size.x * 0.01f, size.y * 0.01f));
    region->ResetToMinScroll();
    StopRoutine(kScrollingCredits);
    scrollingSteps = 0;
    StartRoutine(kScrollingCredits, ScrollingCredits());
}

platform::Routine KXGUICreditsScreen::ScrollingCredits() {
    co_await platform::WaitForFrame{};
    keepScrolling = true;
    while (keepScrolling) {
        if (!region) co_return;
        if (region->WasRecentlyTouched()) keepScrolling = false;
        if (KXGUIElement* marker = region->Marker()) {
            platform::Vector3 at = marker->WorldPosition();
            at.y += kDriftRaise;
            region->momentum.TrackForSmoothing(at);
            region->momentum.CalculateSmoothVelocity();
        }
        ++scrollingSteps;
        co_await platform::WaitForFrame{};
    }
}

void KXGUICreditsScreen::Deactivate() {
    StopRoutine(kScrollingCredits);
    keepScrolling = false;
    if (slotPool) {
        slotPool->Clear([](const std::shared_ptr<KXGUICreditsSlot>& slot) {
            if (slot) slot->Deactivate();
        });
    }
    KXGUIScrollableDialog::Deactivate();
}

}  // namespace town
