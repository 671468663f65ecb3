// The game's GUI event: a copy of a touch event taken when it is handed to game code.
#pragma once

#include "gui/toolkit/ZNEvent.h"

namespace town {

class KXGUIEvent : public Quen::ZNEvent {
  public:
    explicit KXGUIEvent(const Quen::ZNEvent* source) : Quen::ZNEvent(source) {}
};

}  // namespace town
