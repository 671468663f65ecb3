// The auto-quest completion dialog: heading, body, portrait and the rewards.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "quests/QuestDefinition.h"

namespace town {

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIAutoQuestCompleteDialog : public KXGUIModalDialog {
  public:
    void SetupDialogInfo(const std::optional<std::string>& heading,
                         const std::optional<std::string>& body,
                         const std::optional<std::string>& portrait,
                         const std::vector<RewardPtr>& rewards,
                         const QuestDefinition::Ptr& questDef);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
