#include "gui/toolkit/KXGUIButton.h"

namespace town {

void KXGUIButton::MockClick() {
    const std::vector<ClickAction> listeners = clickEvents;
    for (const ClickAction& listener : listeners) {
        if (listener) listener();
    }
}

}  // namespace town
