// The chunked quest dialog: the quest line's progress and the chunks of a quest in a scroll region.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "quests/ConditionDescription.h"
#include "quests/QuestBookendInfo.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestLineInfo.h"

namespace town {

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIChunkQuestDialog : public KXGUIModalDialog {
  public:
    using StepAction = std::function<void()>;

    // Fired when the dialog is ready for its scroll content.
    ReadyEventDispatcher ReadyEvent;

    void SetupChunkDialogInfo(const std::optional<std::string>& heading,
                              const std::optional<std::string>& body,
                              const std::optional<std::string>& portrait, const std::string& name,
                              bool complete, const QuestDefinition::Ptr& questDef);
    void SetQuestLineInfo(const std::optional<QuestLineInfo>& questLine, float lastProgress,
                          float progress, bool start);
    // One row per chunk under the HUD `screen`; `stepTemplate` empty for the dialog's own.
    void CreateScrollRegionUI(KXGUIScreen* screen,
                              const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
                              const std::vector<ConditionDescription>& steps, StepAction findButton,
                              const std::string& stepTemplate);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
