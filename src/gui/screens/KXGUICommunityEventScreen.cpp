/*
 * Registers the community event screen under its class name; the button and category hooks have
 * empty bodies.
 */
#include "gui/screens/KXGUICommunityEventScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUICommunityEventScreen::RegisterComponentType() {
    RegisterScreenType<KXGUICommunityEventScreen>("KXGUICommunityEventScreen");
}

void KXGUICommunityEventScreen::SetupButtons() {}

void KXGUICommunityEventScreen::LoadCategories(Session* value) {}

// The co_return makes this a coroutine, so callers still get a Routine, one that builds nothing.
platform::Routine KXGUICommunityEventScreen::BuildTabRoutine(std::string tabName) { co_return; }

}  // namespace town
