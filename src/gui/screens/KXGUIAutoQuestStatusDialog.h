// The auto-quest dialog: the quest's steps in a scroll region, each with a make button.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "quests/ConditionDescription.h"
#include "quests/QuestBookendInfo.h"
#include "quests/QuestDefinition.h"

namespace town {

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIAutoQuestStatusDialog : public KXGUIScrollableDialog {
  public:
    using StepAction = std::function<void(const ConditionDescription&)>;

    void SetupDialogInfo(const std::optional<std::string>& heading,
                         const std::optional<std::string>& body,
                         const std::optional<std::string>& portrait,
                         const std::vector<RewardPtr>& rewards,
                         const std::vector<ConditionDescription>& steps,
                         const QuestDefinition::Ptr& questDef);
    // One row per step under the HUD `screen`; `stepTemplate` empty for the dialog's own.
    void CreateScrollRegionUI(KXGUIScreen* screen,
                              const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
                              const std::vector<ConditionDescription>& steps, StepAction makeButton,
                              const std::string& stepTemplate);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
