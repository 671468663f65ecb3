/*
 * Registers the rate-me dialog class under its own name, so that templates can create it.
 */
#include "gui/screens/KXGUIRateMeDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIRateMeDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIRateMeDialog>("KXGUIRateMeDialog");
}

void KXGUIRateMeDialog::UpdateDialog(int32_t stage) {}

}  // namespace town
