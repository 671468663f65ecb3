// The inventory: tabs of stored buildings and movies.
#pragma once

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUITabbedScrollableDialog.h"

namespace town {

class KXInventoryItem;

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIInventoryScreen : public KXGUITabbedScrollableDialog {
  public:
    // Fired with the stored building or movie tapped.
    EventDispatcher<KXInventoryItem*> BuildingSlotClickedEvent;
    EventDispatcher<KXInventoryItem*> MovieSlotClickedEvent;

    // Tabs and slots come with the screen's own content: none in this form.
    void LoadCategories(Session* value) override;
    platform::Rect CalculateTabContentsSize(const std::string& tabName) override;
    platform::Routine BuildTabRoutine(std::string tabName) override;
    SlotPtr MakeSlot() override;
    platform::Vector2 GetSlotSize() override;

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
