// The credits: the names in a scroll region.
#pragma once

#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"

namespace town {

class Session;

// Made by the screen builder; the members here are the ones its row calls.
class KXGUICreditsScreen : public KXGUIScrollableDialog {
  public:
    using KXGUIScrollableDialog::Setup;
    void Setup(Session* session);
    void CreateUI();

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
