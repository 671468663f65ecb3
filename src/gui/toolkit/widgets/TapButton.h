// A button that fires on a tap, then ignores taps for a short cool-down.
#pragma once

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/BaseButton.h"

namespace town {

class TapButton : public BaseButton {
  public:
    EventDispatcher<> TapEvent;
    EventDispatcher<> BeginEvent;
    // Seconds of game time after a fired tap before the next can fire.
    float cdtime = 0.1f;
    bool buttonRdy = true;
    bool didBegin = false;

    void ResetButtonCD() { buttonRdy = true; }
    bool TouchEventHandler(Quen::ZNEvent& evt) override;
    // A cool-down cut short by the disabling would leave the button dead: it ends here.
    void OnDisable() override;

  private:
    static platform::Routine CoolDown(TapButton* button, double seconds);
};

}  // namespace town
