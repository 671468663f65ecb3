/*
 * Registers the busy resident window as a screen type, so object templates can name it.
 */
#include "gui/screens/KXGUICharacterBusyScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

// Needs no instance, so registration can come before any window is made.
void KXGUICharacterBusyScreen::RegisterComponentType() {
    RegisterScreenType<KXGUICharacterBusyScreen>("KXGUICharacterBusyScreen");
}

void KXGUICharacterBusyScreen::SetupDialogInfo(Simulated* simulated, const TaskDataPtr& task,
                                               Action feedWish, Action rushWish, Action rushTask,
                                               Action watchWishAd, Action watchTaskAd) {}

}  // namespace town
