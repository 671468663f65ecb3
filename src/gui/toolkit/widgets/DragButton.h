// A button that forwards the touch stream of a press (begin, moves, end, cancel) to DragEvent.
#pragma once

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/BaseButton.h"

namespace town {

class DragButton : public BaseButton {
  public:
    EventDispatcher<Quen::ZNEvent> DragEvent;

    void SendDrag(const Quen::ZNEvent& evt) { DragEvent.FireEvent(evt); }
    // Resting fingers (TOUCH_STAY) are not consumed; RESET is consumed without forwarding.
    bool TouchEventHandler(Quen::ZNEvent& evt) override;
};

}  // namespace town
