// The small accept screen: its "accept" button loses its listeners when it is put away.
#pragma once

#include "gui/toolkit/KXGUIScreen.h"

namespace town {

class KXGUIAcceptUI : public KXGUIScreen {
  public:
    // Clears the "accept" button's click listeners, then deactivates as every screen does.
    void Deactivate() override;
};

}  // namespace town
