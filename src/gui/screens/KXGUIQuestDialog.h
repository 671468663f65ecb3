// The plain quest dialog: quest start, complete and booty complete, and the quest status shown from
// the HUD.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "quests/ConditionDescription.h"
#include "quests/QuestBookendInfo.h"

namespace town {

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIQuestDialog : public KXGUIModalDialog {
  public:
    // The quest status: name, icon and the open conditions (with their counts when `counted`).
    void SetupQuestDialogInfo(const std::string& name, const std::string& icon,
                              const std::vector<ConditionDescription>& steps, bool counted);
    // The same with the end chunks listed, each with a find button.
    void SetupQuestDialogInfo(const std::string& name, const std::string& icon,
                              const std::vector<ConditionDescription>& steps, bool counted,
                              const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
                              std::function<void()> findButton);
    // A quest start or completion: the title and the icon alone.
    void SetupQuestDialogInfo(const std::string& title, const std::string& icon);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
