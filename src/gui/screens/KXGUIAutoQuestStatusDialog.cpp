/*
 * Registers the auto-quest status dialog under its class name, which is how object templates refer
 * to it.
 */
#include "gui/screens/KXGUIAutoQuestStatusDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

// Static, so it can run before any dialog of this class exists.
void KXGUIAutoQuestStatusDialog::RegisterComponentType() {
    // The template argument and the string must name the same class, or templates using this name
    // would get a different one.
    RegisterScreenType<KXGUIAutoQuestStatusDialog>("KXGUIAutoQuestStatusDialog");
}

void KXGUIAutoQuestStatusDialog::SetupDialogInfo(const std::optional<std::string>& heading,
                                                 const std::optional<std::string>& body,
                                                 const std::optional<std::string>& portrait,
                                                 const std::vector<RewardPtr>& rewards,
                                                 const std::vector<ConditionDescription>& steps,
                                                 const QuestDefinition::Ptr& questDef) {}

void KXGUIAutoQuestStatusDialog::CreateScrollRegionUI(
    KXGUIScreen* screen, const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
    const std::vector<ConditionDescription>& steps, StepAction makeButton,
    const std::string& stepTemplate) {}

}  // namespace town
