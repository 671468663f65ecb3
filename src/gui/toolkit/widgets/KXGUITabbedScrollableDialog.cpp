/*
 * Switches a single scroll region between the slot lists of several tabs. A tab change drops the
 * old tab's slots and slot actions, then BuildTab restarts the region's load and runs the
 * subclass's routine, which can call UseTabContent for its container and TemplateSlotSize for
 * measuring. The slot index and offset methods convert between a position in the row and a slot
 * number.
 */
#include "gui/toolkit/widgets/KXGUITabbedScrollableDialog.h"

#include <cmath>

#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUITabButton.h"
#include "gui/toolkit/widgets/KXTabCategory.h"
#include "gui/toolkit/widgets/KXTabbing.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"

namespace town {

void KXGUITabbedScrollableDialog::SetManagers(Session* value) {
    // The base call comes first: the lines below read session, which this method does not set
    // itself.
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
        // Skipped on the first build, when no tab has left slots behind.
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

void KXGUITabbedScrollableDialog::UseTabContent(const std::string& tabName) {
    auto content = tabContents.find(tabName);
    // A container destroyed since it was stored counts as absent; a new one then replaces it under
    // the same key.
    if (content != tabContents.end() && content->second && !content->second->IsDestroyed()) {
        currentTab = content->second;
        return;
    }
    // Without a region or marker there is no parent for a container, and currentTab stays as it
    // was.
    if (!region || !region->Marker()) return;
    std::shared_ptr<KXGUIElement> made = KXGUIElement::Create(region->Marker());
    // ViewCurrentTab passes this name back to ViewTab, so it must be the plain tab name without
    // "tab_".
    made->sceneObject()->SetName(tabName);
    made->tform()->SetLocalPosition(platform::Vector3());
    tabContents[tabName] = made;
    currentTab = made;
}

platform::Vector2 KXGUITabbedScrollableDialog::TemplateSlotSize(
    const std::shared_ptr<platform::ObjectTemplate>& slotTemplate) {
    if (!slotTemplate) return {};
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(slotTemplate);
    if (!copy) return {};
    platform::Vector2 size;
    // A sprite of 120 x 80 pixels gives 1.2 x 0.8; a template without a ZNSprite on its root
    // object leaves the size at zero.
    if (auto sprite = copy->GetComponent<ZNSprite>()) size = sprite->size * 0.01f;
    platform::SceneObject::DestroyImmediate(copy.get());
    return size;
}

void KXGUITabbedScrollableDialog::ViewTab(const std::string& tabName) {
    if (KXGUITabButton* tab = KXTabbing::ClickTab(*this, tabName)) BuildTabForButton(tab);
}

void KXGUITabbedScrollableDialog::ViewCurrentTab() {
    if (currentTab) ViewTab(currentTab->name());
}

int32_t KXGUITabbedScrollableDialog::GetSlotIndex(platform::Vector2 pos) {
    const float width = GetSlotSize().x;
    // The negated test also turns away a NaN width, and it keeps zero out of the division below.
    if (!(width > 0.0f)) return -1;
    // With slots 1.2 wide, x = 3.0 gives 2.5 and so slot 2. Floor matters left of the row: x =
    // -0.6 gives -1, where a bare cast would give slot 0.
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
