// The explanation dialog: a character's portrait beside a message, closed by its skip button.
#pragma once

#include <string>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

class KXGUIExplanationDialog : public KXGUIModalDialog {
  public:
    // The character who explains, in "character_icon".
    static constexpr const char* kPortrait = "portrait_mayor.png";

    // "dialog_label" shows the message (localised), "character_icon" the portrait fitted to its
    // size; the message is wrapped to "dialog_label_boundary" when there is one. A failed wrap is
    // logged and leaves the dialog usable.
    void Setup(const std::string& message);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
