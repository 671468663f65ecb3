/*
 * Strips the "accept" button's listeners, then lets the screen deactivate.
 */
#include "gui/toolkit/KXGUIAcceptUI.h"

namespace town {

void KXGUIAcceptUI::Deactivate() {
    ClearButtonActions("accept");
    KXGUIScreen::Deactivate();
}

}  // namespace town
