// The get-premium prompt: a title, a message and a question over two buttons, of which set-up
// leaves only the cancel button offered.
#pragma once

#include <optional>
#include <string>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

class KXGUIGetJellyDialog : public KXGUIModalDialog {
  public:
    // Texts go through the language lookup. The cancel button is shown; the accept button goes
    // back to where the template had it and is hidden, as is the question. `resources` is not
    // shown.
    void SetUp(const std::string& title, const std::string& message, const std::string& question,
               const std::string& acceptButtonLabel,
               const std::optional<std::string>& cancelButtonLabel,
               const KXUIBuilder::Resources& resources);

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    // The accept button's local position as the template had it; read on the first set-up.
    std::optional<platform::Vector3> originalAcceptButtonPosition;
};

}  // namespace town
