/*
 * Fills a prompt with localized texts and shows its two answers. Awake finds the labels and
 * buttons and records the accept button's template position, which SetUp later restores, so SetUp
 * relies on Awake having run. What a click does is not decided here.
 */
#include "gui/screens/store/KXGUIGetJellyDialog.h"

#include <memory>

#include "gui/screens/smalldialogs/DialogButtonPlacement.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

namespace {

void ShowText(KXGUILabel* label, const std::string& text) {
    // Labels are optional in the template: a missing one is skipped and the remaining texts are
    // still set.
    if (label) label->SetText(Language::Get(text));
}

}  // namespace

void KXGUIGetJellyDialog::RegisterComponentType() {
    // The lookup makes a repeated call harmless, since a name already registered is left as it is.
    if (!platform::ComponentRegistry::Find("KXGUIGetJellyDialog"))
        platform::ComponentRegistry::Register<KXGUIGetJellyDialog>("KXGUIGetJellyDialog");
}

void KXGUIGetJellyDialog::Awake() {
    KXGUIModalDialog::Awake();
    messageLabel = FindChildAs<KXGUILabel>("message_label");
    questionLabel = FindChildAs<KXGUILabel>("question_label");
    titleLabel = FindChildAs<KXGUILabel>("title_label");
    acceptButtonLabel = FindChildAs<KXGUILabel>("okay_label");
    cancelButtonLabel = FindChildAs<KXGUILabel>("cancel_label");
    acceptButton = FindChildAs<KXGUIButton>("okay_button");
    cancelButton = FindChildAs<KXGUIButton>("cancel_button");
    // Has to be read here, before anything moves the button, because SetUp treats it as the
    // template's layout.
    originalAcceptButtonPosition = DialogButtonPlacement::LocalPosition(acceptButton);
}

void KXGUIGetJellyDialog::SetUp(const std::string& title, const std::string& message,
                                const std::string& question, const std::string& acceptLabel,
                                const std::optional<std::string>& cancelLabel,
                                const KXUIBuilder::Resources&) {
    ShowText(titleLabel, title);
    ShowText(messageLabel, message);
    ShowText(questionLabel, question);
    ShowText(acceptButtonLabel, acceptLabel);
    ShowText(cancelButtonLabel, cancelLabel.value_or(""));
    // Both answers are offered: a prompt that only cancels would never lead to the premium
    // currency it asks about.
    if (cancelButton) cancelButton->SetActive(true);
    if (acceptButton) {
        // Undoes any move made since Awake, so the prompt looks the same each time it is set up.
        DialogButtonPlacement::Place(acceptButton, originalAcceptButtonPosition);
        acceptButton->SetActive(true);
    }
    if (questionLabel) questionLabel->SetActive(true);
}

float KXGUIGetJellyDialog::GetMainWindowZ() const {
    // A missing child and a child without a transform both give 0, so callers need no check of
    // their own.
    std::shared_ptr<KXGUIElement> window = FindChild("window");
    return window && window->tform() ? window->tform()->localPosition().z : 0.0f;
}

}  // namespace town
