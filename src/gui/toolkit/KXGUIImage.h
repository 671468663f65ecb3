// A GUI element drawn by a picture on its own scene object; the base of buttons and labels.
#pragma once

#include "gui/toolkit/KXGUIElement.h"

namespace town {

// The picture itself (a GUI sprite) comes with the sprite toolkit; so far the image is the
// element base its widgets share.
class KXGUIImage : public KXGUIElement {
  public:
    KXGUIImage() = default;
};

}  // namespace town
