/*
 * Registers the dialog class under its own name so templates can hold it.
 */
#include "gui/screens/KXGUIQuibblyGamesDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIQuibblyGamesDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIQuibblyGamesDialog>("KXGUIQuibblyGamesDialog");
}

}  // namespace town
