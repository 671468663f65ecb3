// The rate-me dialog: a question in stages, its buttons wired by the dialog mode.
#pragma once

#include <cstdint>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIRateMeDialog : public KXGUIModalDialog {
  public:
    // Shows the stage (0: the first question).
    void UpdateDialog(int32_t stage);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
