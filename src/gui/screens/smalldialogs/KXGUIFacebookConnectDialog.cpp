/*
 * Adds nothing but the type's registration; the dialog's behaviour comes from its base class.
 */
#include "gui/screens/smalldialogs/KXGUIFacebookConnectDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIFacebookConnectDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIFacebookConnectDialog>("KXGUIFacebookConnectDialog");
}

}  // namespace town
