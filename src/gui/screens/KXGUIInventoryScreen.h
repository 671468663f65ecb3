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

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
