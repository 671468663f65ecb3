// The quest-line start and completion dialog: heading, body, portrait and the line's reward.
#pragma once

#include <string>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIQuestLineDialog : public KXGUIModalDialog {
  public:
    void SetupQuestLineDialogInfo(const std::string& heading, const std::string& body,
                                  const std::string& portrait, const std::string& rewardTexture,
                                  const std::string& rewardName);
    // Shows or hides the reward row's window.
    void ToggleRewardWindow(bool show);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
