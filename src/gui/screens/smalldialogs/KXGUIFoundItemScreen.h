// A one-button acknowledgement with a title, a message, an icon and an optional extra button.
#pragma once

#include <optional>
#include <string>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

class KXGUIFoundItemScreen : public KXGUIModalDialog {
  public:
    // Placed under the element like any element, without the dialog's depth reordering.
    using KXGUIModalDialog::SetParent;
    void SetParent(KXGUIElement* element) override;

    // "title" and "message_label" get their texts (through the language lookup); "icon" shows the
    // atlas frame, or is made invisible without one; "extra_button" shows with the text in
    // "extra_label" only when asked.
    void Setup(const std::string& title, const std::string& message,
               const std::optional<std::string>& texture, bool useExtraButton,
               const std::string& extraButtonText);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
