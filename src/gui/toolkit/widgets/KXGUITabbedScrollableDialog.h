// A slotted scrollable dialog whose category tabs switch the list of slots shown in its one
// scroll region; the slots stand in one horizontal row.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUISlottedScrollableDialog.h"
#include "gui/toolkit/widgets/KXGUITabBar.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace town::platform {
class ObjectTemplate;
}

namespace town {

class KXGUITabButton;

// Expects a child "tabbar" with the bar and optionally a "name_label". A screen fills
// `categories`, sizes each tab's slots and builds a tab's slot actions in a resumable routine
// that ends with PostLoadRegionContentInfo.
class KXGUITabbedScrollableDialog : public KXGUISlottedScrollableDialog {
  public:
    using Categories = KXGUITabBar::Categories;

    EventDispatcher<KXGUITabButton*> TabClickedEvent;
    Categories categories;
    // Tab name -> the content container of each tab built so far.
    tsl::ordered_map<std::string, std::shared_ptr<KXGUIElement>> tabContents;
    std::shared_ptr<KXGUIElement> currentTab;

    // The slotted dialog's managers, then the categories and the tabs.
    void SetManagers(Session* value) override;
    void SetupTabCategories();
    void ViewTab(const std::string& tabName);
    // The shown tab again; nothing without one.
    void ViewCurrentTab();
    // Every slot back, the load restarted, then the tab's routine.
    void BuildTab(const std::string& tabName);
    // The tab's container from tabContents or, the first time, an empty element named after
    // the tab under the region's marker at the origin; it becomes currentTab.
    void UseTabContent(const std::string& tabName);
    // A slot template's sprite size in GUI units (pixels x 0.01), read from a throw-away copy;
    // zero without a template.
    static platform::Vector2 TemplateSlotSize(
        const std::shared_ptr<platform::ObjectTemplate>& slotTemplate);

    // Fill `categories`.
    virtual void LoadCategories(Session* value) = 0;
    // The rectangle of a tab's slots, as a rule CalculateScrollRegionSize of its slot count.
    virtual platform::Rect CalculateTabContentsSize(const std::string& tabName) = 0;
    // A tab switch: the clicked event, the name label, the switch sound once a tab was built,
    // the old tab's slots and slot actions dropped, then the build.
    virtual void BuildTabForButton(KXGUITabButton* tab);
    // Takes or makes the tab's container (named after the tab, under the region's marker),
    // makes it `currentTab`, adds one slot action per slot and ends with
    // PostLoadRegionContentInfo.
    virtual platform::Routine BuildTabRoutine(std::string tabName) = 0;

    // One row: slot i stands i slot widths along x; a width that is not positive has no slot.
    int32_t GetSlotIndex(platform::Vector2 pos) override;
    platform::Vector3 GetSlotOffset(int32_t index) override;
    std::shared_ptr<KXGUIElement> FindDynamicSubElementSessionActionId(
        std::string_view sessionActionId, bool includeInactive) override;
    void Deactivate() override;

  private:
    // Set once the first tab has been built, so later switches play the switch sound.
    bool firstTabBuilt = false;
};

}  // namespace town
