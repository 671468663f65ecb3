// The auto quest's completion: heading, body with the resident's name, portrait and the summed
// gold and experience it pays.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "quests/QuestDefinition.h"

namespace town {

class KXGUIAtlasImage;
class KXGUIPulseButton;

// Made by the screen builder for the dialog queue; the queue wires "okay".
class KXGUIAutoQuestCompleteDialog : public KXGUIScreen {
  public:
    // The template's "okay" and "window", found by SetupDialogInfo.
    KXGUIPulseButton* okayButton = nullptr;
    KXGUIAtlasImage* window = nullptr;

    void SetupDialogInfo(const std::optional<std::string>& heading,
                         const std::optional<std::string>& body,
                         const std::optional<std::string>& portrait,
                         const std::vector<RewardPtr>& rewards,
                         const QuestDefinition::Ptr& questDef);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
