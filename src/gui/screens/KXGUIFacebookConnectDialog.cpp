/*
 * Adds the connect dialog to the component registry under its class name, looking the name up
 * first so that a repeated call changes nothing.
 */
#include "gui/screens/KXGUIFacebookConnectDialog.h"

#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void KXGUIFacebookConnectDialog::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIFacebookConnectDialog"))
        platform::ComponentRegistry::Register<KXGUIFacebookConnectDialog>(
            "KXGUIFacebookConnectDialog");
}

}  // namespace town
