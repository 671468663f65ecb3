#include "gui/screens/KXGUIInventoryHudWidget.h"

#include <utility>

#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void KXGUIInventoryHudWidget::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIInventoryHudWidget"))
        platform::ComponentRegistry::Register<KXGUIInventoryHudWidget>("KXGUIInventoryHudWidget")
            .Inherit<KXGUIElement>();
}

void KXGUIInventoryHudWidget::Setup(Game* game, CraftingManager* craftingManager,
                                    VendingManager* vendingManager,
                                    ResourceManager* resourceManager,
                                    SoundEffectManager* soundEffectManager,
                                    InteractionCallback callback, float threshold) {
    (void)game;
    (void)craftingManager;
    (void)vendingManager;
    (void)resourceManager;
    (void)soundEffectManager;
    interactionCallback = std::move(callback);
    bottomHideThreshold = threshold;
}

void KXGUIInventoryHudWidget::CloseRows() { rowsOpen = false; }

bool KXGUIInventoryHudWidget::ActivateAllTabs() {
    const bool opened = !rowsOpen;
    rowsOpen = true;
    return opened;
}

void KXGUIInventoryHudWidget::OnUpdate(ResourceManager* resourceManager) {
    (void)resourceManager;
    // Zeroed in place: the ids seen stay, so later frames add no entries.
    for (auto& [good, count] : deductions) count = 0;
}

void KXGUIInventoryHudWidget::IncrementDeductionsForTick(int32_t goodId) { ++deductions[goodId]; }

void KXGUIInventoryHudWidget::TryPulseResourceError(int32_t resourceId) { (void)resourceId; }

// The rows' drag state machine is not kept yet, so there is nothing to put back.
void KXGUIInventoryHudWidget::Tidy() {}

int32_t KXGUIInventoryHudWidget::DeductionsForTick(int32_t goodId) const {
    auto found = deductions.find(goodId);
    return found == deductions.end() ? 0 : found->second;
}

}  // namespace town
