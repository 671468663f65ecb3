/*
 * Registers the character chat as a screen type that object templates can name.
 */
#include "gui/screens/KXGUICharacterDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUICharacterDialog::RegisterComponentType() {
    RegisterScreenType<KXGUICharacterDialog>("KXGUICharacterDialog");
}

void KXGUICharacterDialog::LoadSequence(const ListPtr& sequence) {}

}  // namespace town
