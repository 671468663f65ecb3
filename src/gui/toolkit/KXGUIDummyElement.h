// An element that is never shown: a stand-in entry for the GUI whitelist.
#pragma once

#include "gui/toolkit/KXGUIElement.h"

namespace town {

class KXGUIDummyElement : public KXGUIElement {};

}  // namespace town
