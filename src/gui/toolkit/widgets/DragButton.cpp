/*
 * Passes the moving parts of a touch on to DragEvent and reports them as consumed, keeping no
 * state of its own between events.
 */
#include "gui/toolkit/widgets/DragButton.h"

namespace town {

bool DragButton::TouchEventHandler(Quen::ZNEvent& evt) {
    switch (evt.type) {
        case Quen::ZNEvent::TOUCH_BEGIN:
        case Quen::ZNEvent::TOUCH_END:
        case Quen::ZNEvent::TOUCH_CANCEL:
        case Quen::ZNEvent::TOUCH_MOVE:
            SendDrag(evt);
            return true;
        case Quen::ZNEvent::RESET:
            return true;
        default:
            return false;
    }
}

}  // namespace town
