// The confirmation dialog: a title, a message, an optional row of costs and an accept button,
// with a cancel button only when it has a label.
#pragma once

#include <optional>
#include <string>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIAtlasImage;
class KXGUIButton;
class KXGUILabel;

class KXGUIConfirmationDialog : public KXGUIModalDialog {
  public:
    KXGUILabel* messageLabel = nullptr;
    // The image whose width the message wraps to.
    KXGUIAtlasImage* messageLabelBoundary = nullptr;
    KXGUILabel* titleLabel = nullptr;
    KXGUILabel* acceptButtonLabel = nullptr;
    KXGUILabel* cancelButtonLabel = nullptr;
    KXGUIButton* acceptButton = nullptr;
    KXGUIButton* cancelButton = nullptr;
    // Where the template put the accept button.
    platform::Vector3 originalAcceptButtonPosition;
    // Where the reward marker stood before the first frame: the row is centred there.
    platform::Vector3 rewardCenter;

    // The base's step, then the children found and the accept button's position kept.
    void Awake() override;
    // The reward marker's world position taken, before the first frame.
    void Start() override;

    // Texts go through the language lookup ("!!" keys are translated, others shown as they are);
    // the message wraps to "message_label_boundary". With a cancel label the cancel button shows
    // and the accept button stands where the template had it; without one the cancel button is
    // hidden and the accept button moves to x 0. Each cost shows as a reward widget with the
    // prefix in front.
    void SetUp(const std::string& title, const std::string& message, const std::string& acceptLabel,
               const std::optional<std::string>& cancelLabel,
               const KXUIBuilder::Resources& resources, const std::string& prefix);
    // The base's widget, then the row centred at the end of the frame.
    void AddItem(const std::string& texture, int32_t amount, const std::string& prefix) override;
    // The reward marker moved along x so the row's bounds are centred on rewardCenter.
    void CenterRewards();
    // The z of the child "window"'s local position; 0 without one.
    float GetMainWindowZ() const;

    // The text the label child of that name shows; the message as it was given while the label
    // still shows it broken at its boundary. "" without one.
    std::string ChildText(const std::string& childName) const;

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    bool rewardCenterTaken = false;
    // The message as set up and as the boundary broke it into lines.
    std::string givenMessage_;
    std::string brokenMessage_;
};

}  // namespace town
