/*
 * Registers the move-in dialog as a screen type for object templates.
 */
#include "gui/screens/KXGUIMoveInDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIMoveInDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIMoveInDialog>("KXGUIMoveInDialog");
}

}  // namespace town
