// The quest-line start and completion dialog: heading, body, portrait, the banner naming the
// line's big reward, its icon, and the row of reward widgets in its window.
#pragma once

#include <string>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

// Made by the screen builder for the dialog queue, which binds its buttons.
class KXGUIQuestLineDialog : public KXGUIModalDialog {
  public:
    // The portrait's shadow: black, faint.
    static constexpr float kShadowAlpha = 0.2f;

    // The template's "reward_window", around the reward row.
    KXGUIElement* rewardWindow = nullptr;

    // Finds the reward window, then the base's set-up.
    void Awake() override;
    using KXGUIModalDialog::SetParent;
    // Under the element's node.
    void SetParent(KXGUIElement* element) override;

    // Heading and body localised (the body wrapped to its boundary), the banner (the reward
    // earned when it has a name, else the reward to come), portrait and reward icon.
    void SetupQuestLineDialogInfo(const std::string& heading, const std::string& body,
                                  const std::string& portrait, const std::string& rewardTexture,
                                  const std::string& rewardName);
    // Shows or hides the reward row's window.
    void ToggleRewardWindow(bool enabled);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
