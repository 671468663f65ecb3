#include "gui/screens/KXGUIMarketplaceScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIMarketplaceScreen::RegisterComponentType() {
    RegisterScreenType<KXGUIMarketplaceScreen>("KXGUIMarketplaceScreen");
}

void KXGUIMarketplaceScreen::LocalizeInitialLabel() {}

}  // namespace town
