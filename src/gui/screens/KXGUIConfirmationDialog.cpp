/*
 * Fills a confirmation dialog from its caller's texts and costs, finding each label by child name.
 * SetUp writes the texts, settles the one- or two-button layout, then adds the cost items and
 * centres them as a row. ChildText reads a label back by the same kind of lookup.
 */
#include "gui/screens/KXGUIConfirmationDialog.h"

#include <memory>

#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

namespace {

// A child that is absent or not a label is passed over without an error.
void ShowText(const KXGUIElement& dialog, const std::string& childName, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<KXGUILabel>(dialog.FindChild(childName)))
        label->SetText(Language::Get(text));
}

}  // namespace

void KXGUIConfirmationDialog::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIConfirmationDialog"))
        platform::ComponentRegistry::Register<KXGUIConfirmationDialog>("KXGUIConfirmationDialog");
}

// Meant for a fresh dialog: a later call neither shows a hidden cancel button again nor moves the
// accept button back, and its items are added to those already there.
void KXGUIConfirmationDialog::SetUp(const std::string& title, const std::string& message,
                                    const std::string& acceptLabel,
                                    const std::optional<std::string>& cancelLabel,
                                    const KXUIBuilder::Resources& resources,
                                    const std::string& prefix) {
    ShowText(*this, "title_label", title);
    ShowText(*this, "message_label", message);
    ShowText(*this, "okay_label", acceptLabel);
    // Only an absent value removes the button; an empty string still counts as a label.
    if (cancelLabel) {
        ShowText(*this, "cancel_label", *cancelLabel);
    } else {
        if (std::shared_ptr<KXGUIElement> cancel = FindChild("cancel_button"))
            cancel->SetActive(false);
        if (std::shared_ptr<KXGUIElement> okay = FindChild("okay_button")) {
            platform::Transform* node = okay->tform();
            platform::Vector3 at = node->localPosition();
            // Only x changes, so a button at (80, -120, -1) goes to (0, -120, -1). The colliders
            // are refreshed afterwards so that the touch area follows the button.
            node->SetLocalPosition({0.0f, at.y, at.z});
            okay->UpdateColliderTransforms();
        }
    }
    for (const auto& [texture, amount] : resources) AddItem(texture, amount, prefix);
    // Centring comes after the loop because it needs the whole row in place.
    if (!resources.empty()) CenterRewards();
}

std::string KXGUIConfirmationDialog::ChildText(const std::string& childName) const {
    auto label = std::dynamic_pointer_cast<KXGUILabel>(FindChild(childName));
    // An empty result can also mean a label that is there but shows no text.
    return label ? label->Text() : std::string();
}

}  // namespace town
