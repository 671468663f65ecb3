/*
 * Looks up the completion dialog's button and window and leaves the rest of the filling to
 * AutoQuestDialogParts.
 */
#include "gui/screens/quests/KXGUIAutoQuestCompleteDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/quests/AutoQuestDialogParts.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"

namespace town {

void KXGUIAutoQuestCompleteDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIAutoQuestCompleteDialog>("KXGUIAutoQuestCompleteDialog");
}

void KXGUIAutoQuestCompleteDialog::SetupDialogInfo(const std::optional<std::string>& heading,
                                                   const std::optional<std::string>& body,
                                                   const std::optional<std::string>& portrait,
                                                   const std::vector<RewardPtr>& rewards,
                                                   const QuestDefinition::Ptr& questDef) {
    // Looked up again on every call, so a dialog that is set up twice points at its present
    // children; neither pointer owns its widget.
    okayButton = FindChildAs<KXGUIPulseButton>("okay");
    window = FindChildAs<KXGUIAtlasImage>("window");
    // The quest is lent as a plain pointer for the length of this call; a null one leaves the
    // body's placeholder unreplaced.
    AutoQuestDialogParts::Fill(*this, session, heading, body, portrait, rewards, questDef.get());
}

}  // namespace town
