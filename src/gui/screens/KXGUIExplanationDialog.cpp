/*
 * Registers the explanation dialog's type under its class name.
 */
#include "gui/screens/KXGUIExplanationDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIExplanationDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIExplanationDialog>("KXGUIExplanationDialog");
}

}  // namespace town
