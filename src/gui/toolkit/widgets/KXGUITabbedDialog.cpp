/*
 * Runs a screen where every tab has its own content container. SetManagers stores the managers,
 * loads the categories and lets the bar make its tabs; a tab change then reaches
 * BuildTabForButton, which hides the shown container and starts the subclass's build routine.
 */
#include "gui/toolkit/widgets/KXGUITabbedDialog.h"

#include <utility>

#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/widgets/KXGUIActivityIndicator.h"
#include "gui/toolkit/widgets/KXGUITabButton.h"
#include "gui/toolkit/widgets/KXTabCategory.h"
#include "gui/toolkit/widgets/KXTabbing.h"
#include "platform/engine/SceneObject.h"

namespace town {

void KXGUITabbedDialog::SetManagers(Session* value) {
    session = value;
    const GUISessionHooks::Managers managers = GUISessionHooks::ManagersOfSession(session);
    entityMgr = managers.entityMgr;
    resourceMgr = managers.resourceMgr;
    soundEffectMgr = managers.soundEffectMgr;
    // The categories must be filled before the next call, which hands them to the bar.
    LoadCategories(session);
    SetupTabCategories();
}

void KXGUITabbedDialog::SetupTabCategories() {
    KXGUITabBar* bar = KXTabbing::TabBar(*this);
    if (!bar) return;
    // The listener goes on before the bar receives its categories, so a change fired during that
    // set-up is heard too.
    bar->TabChangeEvent.AddListener(EventDispatcher<KXGUITabButton*>::ListenerType::Of(
        this, &KXGUITabbedDialog::BuildTabForButton));
    bar->SetupCategories(categories, session);
}

void KXGUITabbedDialog::BuildTabForButton(KXGUITabButton* tab) {
    if (!tab) return;
    KXTabbing::AnnounceTab(*this, TabClickedEvent, *tab, firstTabBuilt, soundEffectMgr);
    if (currentTab) {
        // The old container is only deactivated, so it can be shown again from tabContents.
        currentTab->SetActive(false);
        currentTab = nullptr;
    }
    if (tab->category) BuildTab(tab->category->Name().value_or(""));
    firstTabBuilt = true;
}

void KXGUITabbedDialog::BuildTab(const std::string& tabName) {
    auto found = FindChildSessionActionId("ActivityIndicator", false);
    if (auto indicator = std::dynamic_pointer_cast<KXGUIActivityIndicator>(found))
        indicator->StartActivityIndicator();
    mustWaitForInfoToLoad = true;
    // Drops a build still in progress, so after quick switches only the latest tab's routine
    // continues.
    StopAllRoutines();
    StartRoutine(BuildTabRoutine(tabName));
}

void KXGUITabbedDialog::ViewTab(const std::string& tabName) {
    // The bar's click may already have built the tab through the change event; the direct call
    // then restarts that build.
    if (KXGUITabButton* tab = KXTabbing::ClickTab(*this, tabName)) BuildTabForButton(tab);
}

void KXGUITabbedDialog::ViewCurrentTab() {
    if (currentTab) {
        // Relies on the container bearing the plain category name, since ClickTab puts "tab_" in
        // front of it.
        ViewTab(currentTab->name());
    } else if (KXGUITabBar* bar = KXTabbing::TabBar(*this)) {
        bar->TabClick(0);
    }
}

std::shared_ptr<KXGUIElement> KXGUITabbedDialog::FindDynamicSubElementSessionActionId(
    std::string_view sessionActionId, bool includeInactive) {
    return KXTabbing::FindTab(*this, sessionActionId, includeInactive);
}

void KXGUITabbedDialog::Deactivate() {
    if (currentTab) currentTab->SetActive(false);
    TabClickedEvent.ClearListeners();
    KXGUIScreen::Deactivate();
}

}  // namespace town
