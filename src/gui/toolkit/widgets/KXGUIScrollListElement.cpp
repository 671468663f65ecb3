/*
 * Fires a slot's visibility event once per set of listeners, and resets the slot before it is
 * pooled again.
 */
#include "gui/toolkit/widgets/KXGUIScrollListElement.h"

namespace town {

void KXGUIScrollListElement::OnBecameVisible() {
    VisibleEvent.FireEvent();
    VisibleEvent.ClearListeners();
}

void KXGUIScrollListElement::Deactivate() {
    VisibleEvent.ClearListeners();
    InvisibleEvent.ClearListeners();
    MuteButtons(false);
    SetParent(nullptr);
    SetActive(false);
}

}  // namespace town
