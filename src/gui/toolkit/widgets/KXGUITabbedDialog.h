// A screen whose category tabs switch between content containers built on demand.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <string_view>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUITabBar.h"
#include "platform/engine/Routine.h"

namespace town {

class EntityManager;
class KXGUITabButton;
class ResourceManager;
class SoundEffectManager;

// Expects a child "tabbar" with the bar, optionally a "name_label" and a busy indicator tagged
// "ActivityIndicator". A screen fills `categories` and builds each tab in a resumable routine.
class KXGUITabbedDialog : public KXGUIScreen {
  public:
    using Categories = KXGUITabBar::Categories;

    // Fired with each tab switched to; screens listen here.
    EventDispatcher<KXGUITabButton*> TabClickedEvent;
    Categories categories;
    // Tab name -> the content container of each tab built so far.
    tsl::ordered_map<std::string, std::shared_ptr<KXGUIElement>> tabContents;
    // The shown container; none before the first build.
    std::shared_ptr<KXGUIElement> currentTab;
    EntityManager* entityMgr = nullptr;
    ResourceManager* resourceMgr = nullptr;
    SoundEffectManager* soundEffectMgr = nullptr;
    bool mustWaitForInfoToLoad = true;

    // Keeps the session, takes the game's entity and resource managers and the session's
    // sound-effect manager, loads the categories and makes the tabs.
    virtual void SetManagers(Session* value);
    // The dialog hears the bar's tab changes; the bar makes the tabs.
    void SetupTabCategories();
    // Selects the tab "tab_" + name and builds it; one build stays in effect.
    void ViewTab(const std::string& tabName);
    // The shown tab again; without one the first tab is clicked.
    void ViewCurrentTab();
    void BuildTab(const std::string& tabName);

    // Fill `categories`.
    virtual void LoadCategories(Session* value) = 0;
    // A tab switch: the clicked event, the name label, the switch sound once a tab was built,
    // the old container deactivated, then the build.
    virtual void BuildTabForButton(KXGUITabButton* tab);
    // Takes or makes the tab's container under `tabContents`, makes it `currentTab`, activates
    // and fills it.
    virtual platform::Routine BuildTabRoutine(std::string tabName) = 0;

    // A tab by the name "tab_" + category name.
    std::shared_ptr<KXGUIElement> FindDynamicSubElementSessionActionId(
        std::string_view sessionActionId, bool includeInactive) override;
    void Deactivate() override;

  private:
    // Set once the first tab has been built, so later switches play the switch sound.
    bool firstTabBuilt = false;
};

}  // namespace town
