/*
 * Registers the plain quest dialog as a screen type for object templates. The three
 * SetupQuestDialogInfo overloads are told apart by their argument lists alone; each accepts its
 * arguments and changes nothing in the dialog, and findButton is not called from here.
 */
#include "gui/screens/KXGUIQuestDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIQuestDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIQuestDialog>("KXGUIQuestDialog");
}

void KXGUIQuestDialog::SetupQuestDialogInfo(const std::string& name, const std::string& icon,
                                            const std::vector<ConditionDescription>& steps,
                                            bool counted) {}

void KXGUIQuestDialog::SetupQuestDialogInfo(
    const std::string& name, const std::string& icon,
    const std::vector<ConditionDescription>& steps, bool counted,
    const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
    std::function<void()> findButton) {}

void KXGUIQuestDialog::SetupQuestDialogInfo(const std::string& title, const std::string& icon) {}

}  // namespace town
