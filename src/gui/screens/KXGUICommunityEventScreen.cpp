#include "gui/screens/KXGUICommunityEventScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUICommunityEventScreen::RegisterComponentType() {
    RegisterScreenType<KXGUICommunityEventScreen>("KXGUICommunityEventScreen");
}

void KXGUICommunityEventScreen::SetupButtons() {}

}  // namespace town
