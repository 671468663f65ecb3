/*
 * Drops the accept actions before the base class deactivates the screen.
 */
#include "gui/toolkit/widgets/KXGUIAcceptUI.h"

namespace town {

void KXGUIAcceptUI::Deactivate() {
    ClearButtonActions("accept");
    KXGUIScreen::Deactivate();
}

}  // namespace town
