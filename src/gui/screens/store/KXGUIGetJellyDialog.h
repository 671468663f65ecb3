// The get-premium prompt: a title, a message and a question over its accept and cancel buttons.
#pragma once

#include <optional>
#include <string>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIButton;
class KXGUILabel;

class KXGUIGetJellyDialog : public KXGUIModalDialog {
  public:
    KXGUILabel* messageLabel = nullptr;
    KXGUILabel* questionLabel = nullptr;
    KXGUILabel* titleLabel = nullptr;
    KXGUILabel* acceptButtonLabel = nullptr;
    KXGUILabel* cancelButtonLabel = nullptr;
    KXGUIButton* acceptButton = nullptr;
    KXGUIButton* cancelButton = nullptr;
    // Where the template put the accept button.
    platform::Vector3 originalAcceptButtonPosition;

    // The base's step, then the children found and the accept button's position kept.
    void Awake() override;

    // Texts go through the language lookup. Both buttons and the question are shown, the accept
    // button back where the template had it. `resources` is not shown.
    void SetUp(const std::string& title, const std::string& message, const std::string& question,
               const std::string& acceptButtonLabel,
               const std::optional<std::string>& cancelButtonLabel,
               const KXUIBuilder::Resources& resources);
    // The z of the child "window"'s local position; 0 without one.
    float GetMainWindowZ() const;

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
