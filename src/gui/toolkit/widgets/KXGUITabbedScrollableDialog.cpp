#include "gui/toolkit/widgets/KXGUITabbedScrollableDialog.h"

#include <cmath>

#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUITabButton.h"
#include "gui/toolkit/widgets/KXTabCategory.h"
#include "gui/toolkit/widgets/KXTabbing.h"

namespace town {

void KXGUITabbedScrollableDialog::SetManagers(Session* value) {
    KXGUISlottedScrollableDialog::SetManagers(value);
    LoadCategories(session);
    SetupTabCategories();
}

void KXGUITabbedScrollableDialog::SetupTabCategories() {
    KXGUITabBar* bar = KXTabbing::TabBar(*this);
    if (!bar) return;
    bar->TabChangeEvent.AddListener(EventDispatcher<KXGUITabButton*>::ListenerType::Of(
        this, &KXGUITabbedScrollableDialog::BuildTabForButton));
    bar->SetupCategories(categories, session);
}

void KXGUITabbedScrollableDialog::BuildTabForButton(KXGUITabButton* tab) {
    if (!tab) return;
    KXTabbing::AnnounceTab(*this, TabClickedEvent, *tab, firstTabBuilt, soundEffectMgr);
    if (currentTab) {
        ClearCachedSlotInfos();
        if (region) region->ClearSlotActions();
        currentTab = nullptr;
    }
    if (tab->category) BuildTab(tab->category->Name().value_or(""));
    firstTabBuilt = true;
}

void KXGUITabbedScrollableDialog::BuildTab(const std::string& tabName) {
    ClearCachedSlotInfos();
    PreLoadRegionContentInfo();
    StartRoutine(BuildTabRoutine(tabName));
}

void KXGUITabbedScrollableDialog::ViewTab(const std::string& tabName) {
    if (KXGUITabButton* tab = KXTabbing::ClickTab(*this, tabName)) BuildTabForButton(tab);
}

void KXGUITabbedScrollableDialog::ViewCurrentTab() {
    if (currentTab) ViewTab(currentTab->name());
}

int32_t KXGUITabbedScrollableDialog::GetSlotIndex(platform::Vector2 pos) {
    const float width = GetSlotSize().x;
    if (!(width > 0.0f)) return -1;
    return static_cast<int32_t>(std::floor(pos.x / width));
}

platform::Vector3 KXGUITabbedScrollableDialog::GetSlotOffset(int32_t index) {
    return platform::Vector3(static_cast<float>(index) * GetSlotSize().x, 0.0f, 0.0f);
}

std::shared_ptr<KXGUIElement> KXGUITabbedScrollableDialog::FindDynamicSubElementSessionActionId(
    std::string_view sessionActionId, bool includeInactive) {
    return KXTabbing::FindTab(*this, sessionActionId, includeInactive);
}

void KXGUITabbedScrollableDialog::Deactivate() {
    TabClickedEvent.ClearListeners();
    KXGUISlottedScrollableDialog::Deactivate();
}

}  // namespace town
