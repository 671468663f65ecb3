// The confirmation dialog: a title, a message, an optional row of costs and an accept button,
// with a cancel button only when it has a label.
#pragma once

#include <optional>
#include <string>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

class KXGUIConfirmationDialog : public KXGUIModalDialog {
  public:
    // Texts go through the language lookup ("!!" keys are translated, others shown as they are).
    // Without a cancel label the cancel button is hidden and the accept button centred. Each cost
    // shows as a reward widget with the prefix in front.
    void SetUp(const std::string& title, const std::string& message, const std::string& acceptLabel,
               const std::optional<std::string>& cancelLabel,
               const KXUIBuilder::Resources& resources, const std::string& prefix);

    // The text the label child of that name shows; "" without one.
    std::string ChildText(const std::string& childName) const;

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
