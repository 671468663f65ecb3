// The store: tabs of offers, one of which the player buys.
#pragma once

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUITabbedScrollableDialog.h"

namespace town {

class KXMarketOffer;

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIMarketplaceScreen : public KXGUITabbedScrollableDialog {
  public:
    // Fired with the offer the player chose.
    EventDispatcher<KXMarketOffer*> OfferClickedEvent;

    // The title label in the current language.
    void LocalizeInitialLabel();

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
