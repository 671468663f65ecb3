// The main HUD: the least form the screen builder needs to slide it out for a dialog.
#pragma once

#include "gui/toolkit/KXGUIScreen.h"

namespace town {

class KXGUIStandardScreen : public KXGUIScreen {
  public:
    // Slides the HUD in (true) or out (false).
    virtual void EnableUI(bool enable) { uiEnabled = enable; }

    bool uiEnabled = true;
};

}  // namespace town
