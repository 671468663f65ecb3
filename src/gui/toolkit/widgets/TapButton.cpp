/*
 * Turns touches into a begin event and a rate-limited tap event: a fired tap clears buttonRdy, and
 * a routine sets it again after cdtime seconds.
 */
#include "gui/toolkit/widgets/TapButton.h"

namespace town {

namespace {
constexpr const char* kCoolDown = "ResetButtonCD";
}

bool TapButton::TouchEventHandler(Quen::ZNEvent& evt) {
    if (!enabled()) return false;
    switch (evt.type) {
        case Quen::ZNEvent::TOUCH_BEGIN:
            didBegin = true;
            BeginEvent.FireEvent();
            return true;
        case Quen::ZNEvent::TOUCH_END:
            if (!didBegin) return false;
            didBegin = false;
            return true;
        case Quen::ZNEvent::TAP:
            didBegin = false;
            if (buttonRdy) {
                // Readiness is cleared and the routine started before TapEvent fires, so a
                // listener that disables the button at once still has OnDisable stop that routine
                // and make the button ready again.
                buttonRdy = false;
                StartRoutine(kCoolDown, CoolDown(this, cdtime));
                TapEvent.FireEvent();
            }
            return true;
        default:
            return false;
    }
}

platform::Routine TapButton::CoolDown(TapButton* button, double seconds) {
    co_await platform::WaitForSeconds{seconds};
    button->ResetButtonCD();
}

void TapButton::OnDisable() {
    StopRoutine(kCoolDown);
    buttonRdy = true;
    BaseButton::OnDisable();
}

}  // namespace town
