/*
 * Registers the chunked quest dialog as a screen type, which lets object templates refer to it by
 * class name.
 */
#include "gui/screens/KXGUIChunkQuestDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

// Static and without arguments, so it can be called before any dialog of this class exists.
void KXGUIChunkQuestDialog::RegisterComponentType() {
    // The class is given twice, as a type and as text; the compiler checks only the first, so a
    // rename must change both along with the templates.
    RegisterScreenType<KXGUIChunkQuestDialog>("KXGUIChunkQuestDialog");
}

void KXGUIChunkQuestDialog::SetupChunkDialogInfo(const std::optional<std::string>& heading,
                                                 const std::optional<std::string>& body,
                                                 const std::optional<std::string>& portrait,
                                                 const std::string& name, bool complete,
                                                 const QuestDefinition::Ptr& questDef) {}

void KXGUIChunkQuestDialog::SetQuestLineInfo(const std::optional<QuestLineInfo>& questLine,
                                             float lastProgress, float progress, bool start) {}

void KXGUIChunkQuestDialog::CreateScrollRegionUI(
    KXGUIScreen* screen, const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
    const std::vector<ConditionDescription>& steps, StepAction findButton,
    const std::string& stepTemplate) {}

}  // namespace town
