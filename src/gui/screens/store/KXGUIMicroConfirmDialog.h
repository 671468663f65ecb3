// The premium-spend bubble beside a premium-price button: one more tap confirms the spend.
#pragma once

#include <cstdint>

#include "gui/toolkit/KXGUIScreen.h"

namespace town {

class KXGUIMicroConfirmDialog : public KXGUIScreen {
  public:
    // The child "amount" shows the amount and "?" (12 shows "12?").
    void SetHardAmount(int32_t amount);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
