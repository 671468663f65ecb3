// A button that shows its press by tinting the parent sprite from touch begin until the press
// ends, is cancelled or reset, or the button is disabled.
#pragma once

#include <cstdint>

#include "gui/toolkit/widgets/BaseButton.h"
#include "platform/engine/Color.h"

namespace town {

class TwoShadeButton : public BaseButton {
  public:
    enum class BUTTON_STATE : int32_t { IDLE = 0, ACTIVATE = 1 };

    platform::Color idle{1.0f, 1.0f, 1.0f, 0.5f};
    platform::Color activate{0.5f, 0.5f, 0.5f, 0.5f};
    BUTTON_STATE buttonState = BUTTON_STATE::IDLE;

    // Back to IDLE with the idle colour, set even when already idle.
    void ResetHighlightState();
    bool TouchEventHandler(Quen::ZNEvent& evt) override;
    void OnDisable() override;
};

}  // namespace town
