// An element that is never shown: placed by object templates, and the stand-in entry that
// blocks the whole GUI in the whitelist. It skips the base's deactivation work.
#pragma once

#include "gui/toolkit/KXGUIElement.h"

namespace town {

class KXGUIDummyElement : public KXGUIElement {
  public:
    void OnDisable() override {}
};

}  // namespace town
