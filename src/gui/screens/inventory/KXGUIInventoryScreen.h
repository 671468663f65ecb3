// The inventory: one tab per category of the catalog's "inventory" list, a scrolling row of
// stored buildings or unlocked movies per tab.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUITabbedScrollableDialog.h"
#include "platform/engine/Vector2.h"

namespace town::platform {
class ObjectTemplate;
}

namespace town {

class KXInventoryCategory;
class KXInventoryItem;

// Made by the screen builder, which binds its close buttons and listens to its two events.
class KXGUIInventoryScreen : public KXGUITabbedScrollableDialog {
  public:
    // Set in the screen template.
    std::shared_ptr<platform::ObjectTemplate> slotTemplate;
    // Fired with the stored building or movie tapped.
    EventDispatcher<KXInventoryItem*> BuildingSlotClickedEvent;
    EventDispatcher<KXInventoryItem*> MovieSlotClickedEvent;

    // Registers the screen and its slot for object templates.
    static void RegisterComponentType();

    // One category per entry of the catalog's "inventory" list, counted from the stored
    // buildings or the unlocked movies as they are now.
    void LoadCategories(Session* value) override;
    platform::Rect CalculateTabContentsSize(const std::string& tabName) override;
    // An unknown tab warns and ends the load with no slots, so the dialog still reports that it
    // may close.
    platform::Routine BuildTabRoutine(std::string tabName) override;
    // The tab's slot actions: the stored buildings in the order of their localised names, or
    // the unlocked movies; any other kind has none.
    void LoadSlotInfo(const KXInventoryCategory& tabCategory, KXGUIElement* anchor);
    SlotPtr MakeSlot() override;
    platform::Vector2 GetSlotSize() override;
    float GetMainWindowZ();
    void Deactivate() override;

  private:
    // Queues the slot action for the item at the index and maps a searched slot name to it.
    void QueueSlot(std::shared_ptr<KXInventoryItem> item, EventDispatcher<KXInventoryItem*>* event,
                   KXGUIElement* anchor, int32_t index);

    // The slot template's size, read once.
    std::optional<platform::Vector2> slotSize_;
};

}  // namespace town
