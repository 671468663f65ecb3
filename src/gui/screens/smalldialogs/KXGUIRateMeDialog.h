// The rate-me dialog: a question in three stages, its buttons wired by the dialog mode.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIAtlasImage;
class KXGUIButton;
class KXGUILabel;

class KXGUIRateMeDialog : public KXGUIModalDialog {
  public:
    // The accept and cancel buttons at stage 0, symmetric about the centre.
    static constexpr float kStageZeroButtonX = 0.95f;

    KXGUILabel* messageLabel = nullptr;
    KXGUIButton* acceptButton = nullptr;
    KXGUIButton* cancelButton = nullptr;
    KXGUIButton* laterButton = nullptr;
    KXGUILabel* laterButtonLabel = nullptr;
    KXGUIAtlasImage* icon = nullptr;
    platform::Vector3 originalAcceptButtonPosition;
    platform::Vector3 originalCancelButtonPosition;
    platform::Vector3 rewardCenter;
    // 0 asks whether the player likes the game, 1 asks for a rating, any other follows a "no".
    int32_t Stage = 0;

    // The children found, the two buttons' template positions kept, the neutral portrait.
    void Awake() override;
    // The reward marker's world position, before the first frame.
    void Start() override;
    // The stage's fixed English message, later button and portrait; the two buttons moved.
    void UpdateDialog(int32_t stage);
    // The z of the child "window"'s local position; 0 without one.
    float GetMainWindowZ() const;

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
