/*
 * Awake finds the children and records where the accept button stands, SetUp fills the texts and
 * places the buttons, and each cost added asks for the reward row to be centred later. Two
 * remembered positions keep repeated layout stable: the accept button's template position and the
 * reward marker's starting point. The message is kept both as set and as wrapped, so ChildText can
 * give back the unwrapped text.
 */
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"

#include <memory>

#include "gui/screens/RewardRowCentering.h"
#include "gui/screens/smalldialogs/DialogButtonPlacement.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

namespace {

void ShowText(KXGUILabel* label, const std::string& text) {
    if (label) label->SetText(Language::Get(text));
}

using Placement = DialogButtonPlacement;

}  // namespace

void KXGUIConfirmationDialog::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIConfirmationDialog"))
        platform::ComponentRegistry::Register<KXGUIConfirmationDialog>("KXGUIConfirmationDialog");
}

void KXGUIConfirmationDialog::Awake() {
    KXGUIModalDialog::Awake();
    messageLabel = FindChildAs<KXGUILabel>("message_label");
    messageLabelBoundary = FindChildAs<KXGUIAtlasImage>("message_label_boundary");
    titleLabel = FindChildAs<KXGUILabel>("title_label");
    acceptButtonLabel = FindChildAs<KXGUILabel>("okay_label");
    cancelButtonLabel = FindChildAs<KXGUILabel>("cancel_label");
    acceptButton = FindChildAs<KXGUIButton>("okay_button");
    cancelButton = FindChildAs<KXGUIButton>("cancel_button");
    // Must be read before SetUp moves the button, as it is the only record of the template's
    // position.
    originalAcceptButtonPosition = Placement::LocalPosition(acceptButton);
}

void KXGUIConfirmationDialog::Start() {
    // The centre is taken once. CenterRewards may have called this already and moved the marker
    // since, and reading it again would take the shifted place as the centre.
    if (rewardCenterTaken || !rewardMarker) return;
    rewardCenter = rewardMarker->WorldPosition();
    rewardCenterTaken = true;
}

void KXGUIConfirmationDialog::SetUp(const std::string& title, const std::string& message,
                                    const std::string& acceptLabel,
                                    const std::optional<std::string>& cancelLabel,
                                    const KXUIBuilder::Resources& resources,
                                    const std::string& prefix) {
    ShowText(titleLabel, title);
    ShowText(messageLabel, message);
    if (messageLabel && messageLabelBoundary) {
        // Read after ShowText, so this is the localised text and not the key. AdjustText then
        // changes the label's own text, which is why both forms are kept.
        givenMessage_ = messageLabel->Text();
        messageLabel->AdjustText(messageLabelBoundary);
        brokenMessage_ = messageLabel->Text();
    }
    ShowText(acceptButtonLabel, acceptLabel);
    if (cancelLabel) {
        ShowText(cancelButtonLabel, *cancelLabel);
        if (cancelButton) cancelButton->SetActive(true);
        // Restores the position in case an earlier SetUp without a cancel label moved the button
        // to the middle.
        Placement::Place(acceptButton, originalAcceptButtonPosition);
    } else {
        if (cancelButton) cancelButton->SetActive(false);
        const platform::Vector3 at = originalAcceptButtonPosition;
        // Only x changes: a template position of (1.5, -2, -1) becomes (0, -2, -1).
        Placement::Place(acceptButton, {0.0f, at.y, at.z});
    }
    for (const auto& [texture, amount] : resources) AddItem(texture, amount, prefix);
}

void KXGUIConfirmationDialog::AddItem(const std::string& texture, int32_t amount,
                                      const std::string& prefix) {
    KXGUIModalDialog::AddItem(texture, amount, prefix);
    // Centring is left for the next refresh instead of being done per item, as the row's bounds
    // depend on the widgets added.
    RewardRowCentering::AtNextRefresh(*this);
}

void KXGUIConfirmationDialog::CenterRewards() {
    if (!rewardMarker || !rewardMarker->tform()) return;
    // A refresh before the first frame: the marker has not moved yet, so it stands at its start.
    Start();
    RewardRowCentering::CenterOn(rewardMarker, rewardCenter);
}

float KXGUIConfirmationDialog::GetMainWindowZ() const {
    std::shared_ptr<KXGUIElement> window = FindChild("window");
    return window && window->tform() ? window->tform()->localPosition().z : 0.0f;
}

std::string KXGUIConfirmationDialog::ChildText(const std::string& childName) const {
    auto label = std::dynamic_pointer_cast<KXGUILabel>(FindChild(childName));
    if (!label) return std::string();
    // The unwrapped message is returned only while the label still holds exactly the wrapped text.
    // If something has written another text to it since, that text is returned.
    if (label.get() == messageLabel && !brokenMessage_.empty() && label->Text() == brokenMessage_)
        return givenMessage_;
    return label->Text();
}

}  // namespace town
