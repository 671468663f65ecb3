// The base of one slot of a scrolling list: it tells when it first comes into view and goes
// back to its pool when deactivated.
#pragma once

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/KXGUIElement.h"

namespace town {

class KXGUIScrollListElement : public KXGUIElement {
  public:
    // A VisibleEvent listener runs at most once: the slot drops them all after firing.
    EventDispatcher<> VisibleEvent;
    EventDispatcher<> InvisibleEvent;

    void OnBecameVisible() override;
    void OnBecameInvisible() override { InvisibleEvent.FireEvent(); }
    // Forgets both events' listeners, unmutes, goes back under the main view and turns
    // inactive: the slot is ready for its pool.
    virtual void Deactivate();
};

}  // namespace town
