// The debug screen: a button per debug action.
#pragma once

#include "gui/toolkit/KXGUIScreen.h"

namespace town {

class Session;

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIDebugScreen : public KXGUIScreen {
  public:
    void Setup(Session* session);
    // Rewrites the switch labels from the process-wide debug manager.
    void Refresh();

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
