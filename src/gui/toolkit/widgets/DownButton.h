// A button that fires once when a press begins, whatever the finger does until it lifts.
#pragma once

#include "gui/toolkit/widgets/TapButton.h"

namespace town {

class DownButton : public TapButton {
  public:
    bool triggered = false;

    // Fires whether or not the component is enabled, and never fires BeginEvent.
    bool TouchEventHandler(Quen::ZNEvent& evt) override;
};

}  // namespace town
