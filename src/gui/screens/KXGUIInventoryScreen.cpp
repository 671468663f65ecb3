#include "gui/screens/KXGUIInventoryScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIInventoryScreen::RegisterComponentType() {
    RegisterScreenType<KXGUIInventoryScreen>("KXGUIInventoryScreen");
}

}  // namespace town
