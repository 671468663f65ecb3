/*
 * Fires TapEvent on the press itself and uses triggered as a latch until the touch ends, is
 * cancelled or is reset.
 */
#include "gui/toolkit/widgets/DownButton.h"

namespace town {

bool DownButton::TouchEventHandler(Quen::ZNEvent& evt) {
    switch (evt.type) {
        case Quen::ZNEvent::TOUCH_BEGIN:
            if (!triggered) {
                // Set before firing, so a nested or second begin does not fire again.
                triggered = true;
                TapEvent.FireEvent();
            }
            return true;
        case Quen::ZNEvent::TOUCH_END:
        case Quen::ZNEvent::TOUCH_CANCEL:
        case Quen::ZNEvent::RESET:
            triggered = false;
            return true;
        default:
            return false;
    }
}

}  // namespace town
