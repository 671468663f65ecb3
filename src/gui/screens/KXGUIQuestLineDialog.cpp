/*
 * Registers the quest-line dialog as a screen type for object templates. SetupQuestLineDialogInfo
 * and ToggleRewardWindow accept their arguments and leave the dialog as it is, so their order does
 * not matter.
 */
#include "gui/screens/KXGUIQuestLineDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIQuestLineDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIQuestLineDialog>("KXGUIQuestLineDialog");
}

void KXGUIQuestLineDialog::SetupQuestLineDialogInfo(const std::string& heading,
                                                    const std::string& body,
                                                    const std::string& portrait,
                                                    const std::string& rewardTexture,
                                                    const std::string& rewardName) {}

void KXGUIQuestLineDialog::ToggleRewardWindow(bool show) {}

}  // namespace town
