/*
 * Registers the level-up dialog as a screen type, so that object templates can create it by name.
 * SetManagers, Setup and CreateUI accept their arguments and change nothing on the screen.
 */
#include "gui/screens/KXGUILevelUpScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUILevelUpScreen::RegisterComponentType() {
    RegisterScreenType<KXGUILevelUpScreen>("KXGUILevelUpScreen");
}

void KXGUILevelUpScreen::SetManagers(EntityManager* entities, ResourceManager* resources,
                                     SoundEffectManager* sounds) {}

void KXGUILevelUpScreen::Setup(Session* session,
                               const std::shared_ptr<LevelUpDialogInputData>& inputData) {}

void KXGUILevelUpScreen::CreateUI(Session* session,
                                  const std::shared_ptr<LevelUpDialogInputData>& inputData) {}

}  // namespace town
