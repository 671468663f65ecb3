// The premium-spend bubble beside a premium-price button: one more tap confirms the spend.
#pragma once

#include <cstdint>

#include "gui/toolkit/KXGUIScreen.h"

namespace town {

class KXGUILabel;

class KXGUIMicroConfirmDialog : public KXGUIScreen {
  public:
    // The child "amount" (a shadowed label in the game's template).
    KXGUILabel* hardAmountLabel = nullptr;

    // The base's step, then the amount label found.
    void Awake() override;

    // The amount label shows the amount and "?" (12 shows "12?", 0 shows "0?").
    void SetHardAmount(int32_t amount);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
