/*
 * Registers the auto-quest completion dialog as a screen type, so that object templates can refer
 * to it by its class name.
 */
#include "gui/screens/KXGUIAutoQuestCompleteDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIAutoQuestCompleteDialog::RegisterComponentType() {
    // The text is matched at run time and not by the compiler, so renaming the class means
    // checking this string against the templates.
    RegisterScreenType<KXGUIAutoQuestCompleteDialog>("KXGUIAutoQuestCompleteDialog");
}

void KXGUIAutoQuestCompleteDialog::SetupDialogInfo(const std::optional<std::string>& heading,
                                                   const std::optional<std::string>& body,
                                                   const std::optional<std::string>& portrait,
                                                   const std::vector<RewardPtr>& rewards,
                                                   const QuestDefinition::Ptr& questDef) {}

}  // namespace town
