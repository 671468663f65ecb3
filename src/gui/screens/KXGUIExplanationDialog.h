// The explanation dialog of a feature; its caller runs the set-up.
#pragma once

#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIExplanationDialog : public KXGUIModalDialog {
  public:
    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
