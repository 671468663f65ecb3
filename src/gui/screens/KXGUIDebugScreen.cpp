/*
 * Registers the debug screen under its class name; Setup and Refresh have empty bodies.
 */
#include "gui/screens/KXGUIDebugScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIDebugScreen::RegisterComponentType() {
    RegisterScreenType<KXGUIDebugScreen>("KXGUIDebugScreen");
}

void KXGUIDebugScreen::Setup(Session* session) {}

void KXGUIDebugScreen::Refresh() {}

}  // namespace town
