// The character chat: the prompts of one dialog sequence, one after another.
#pragma once

#include <cstdint>

#include "foundation/Value.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/KXGUIScreen.h"

namespace town {

// Made by the screen builder; the members here are the ones its row calls.
class KXGUICharacterDialog : public KXGUIScreen {
  public:
    // Fired with the index of the prompt shown.
    EventDispatcher<int32_t> DialogChange;

    void LoadSequence(const ListPtr& sequence);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
