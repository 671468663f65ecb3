/*
 * Registers the credits screen under its class name; Setup and CreateUI have empty bodies.
 */
#include "gui/screens/KXGUICreditsScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUICreditsScreen::RegisterComponentType() {
    RegisterScreenType<KXGUICreditsScreen>("KXGUICreditsScreen");
}

void KXGUICreditsScreen::Setup(Session* session) {}

void KXGUICreditsScreen::CreateUI() {}

}  // namespace town
