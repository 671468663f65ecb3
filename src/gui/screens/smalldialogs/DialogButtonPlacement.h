// Where the small dialogs' buttons sit: read an element's local position and move a button there
// with its touch bodies, for dialogs that lay their buttons out by stage or by label.
#pragma once

#include "platform/engine/Vector3.h"

namespace town {

class KXGUIButton;
class KXGUIElement;

class DialogButtonPlacement {
  public:
    // The element's local position; the origin without an element or a transform.
    static platform::Vector3 LocalPosition(KXGUIElement* element);
    // Moves the button to the local position and realigns its touch bodies; nothing without a
    // button or a transform.
    static void Place(KXGUIButton* button, platform::Vector3 at);
};

}  // namespace town
