/*
 * Tints the parent sprite while a press lasts, with buttonState and the colour set together so
 * that a second touch begin during the press changes nothing.
 */
#include "gui/toolkit/widgets/TwoShadeButton.h"

#include "gui/toolkit/atlas/ZNSprite.h"

namespace town {

void TwoShadeButton::ResetHighlightState() {
    buttonState = BUTTON_STATE::IDLE;
    if (ZNSprite* sprite = parent()) sprite->SetColor(idle);
}

bool TwoShadeButton::TouchEventHandler(Quen::ZNEvent& evt) {
    switch (evt.type) {
        case Quen::ZNEvent::TOUCH_BEGIN:
            if (buttonState != BUTTON_STATE::ACTIVATE) {
                buttonState = BUTTON_STATE::ACTIVATE;
                if (ZNSprite* sprite = parent()) sprite->SetColor(activate);
            }
            return true;
        case Quen::ZNEvent::TOUCH_END:
        case Quen::ZNEvent::TOUCH_CANCEL:
        case Quen::ZNEvent::RESET:
            ResetHighlightState();
            return true;
        default:
            return false;
    }
}

void TwoShadeButton::OnDisable() {
    // A button disabled in mid-press cannot count on a touch end, so the tint comes off here,
    // before the base class does its own disabling.
    if (parent() != nullptr) ResetHighlightState();
    BaseButton::OnDisable();
}

}  // namespace town
