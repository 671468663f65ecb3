/*
 * Registers the idle resident window as a screen type, so object templates can name it.
 */
#include "gui/screens/KXGUICharacterIdleScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUICharacterIdleScreen::RegisterComponentType() {
    // The string must stay equal to the name used in the templates.
    RegisterScreenType<KXGUICharacterIdleScreen>("KXGUICharacterIdleScreen");
}

void KXGUICharacterIdleScreen::SetupDialogInfo(Simulated* simulated, Action feedWish,
                                               Action rushWish, TaskAction doTask, Action watchAd) {
}

void KXGUICharacterIdleScreen::CreateScrollRegionUI(const std::vector<TaskDataPtr>& tasks) {}

}  // namespace town
