// An element type that screens place by name; it has no fields or behaviour of its own.
#pragma once

#include "gui/toolkit/KXGUIElement.h"

namespace town {

class KXGUIProgressClock : public KXGUIElement {};

}  // namespace town
