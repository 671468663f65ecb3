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

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
