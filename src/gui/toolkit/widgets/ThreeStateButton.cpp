/*
 * Swaps the frame of the parent atlas sprite as touch events arrive, with buttonState recording
 * the last state shown so that a repeated event does not set the same frame again.
 */
#include "gui/toolkit/widgets/ThreeStateButton.h"

#include "gui/toolkit/atlas/ZNAtlasSprite.h"

namespace town {

void ThreeStateButton::Load() {
    auto* sprite = dynamic_cast<ZNAtlasSprite*>(parent());
    // Under any other kind of parent the frames stay as they are, and Show still records the state
    // without drawing it.
    if (sprite == nullptr) return;
    idle = *sprite->LoadSpriteFromAtlas(idle.name, atlasIndex);
    hover = *sprite->LoadSpriteFromAtlas(hover.name, atlasIndex);
    activate = *sprite->LoadSpriteFromAtlas(activate.name, atlasIndex);
}

void ThreeStateButton::Show(BUTTON_STATE state, const Quen::SpriteCoordinates& frame) {
    buttonState = state;
    if (auto* sprite = dynamic_cast<ZNAtlasSprite*>(parent())) sprite->SetUVs(frame);
}

bool ThreeStateButton::TouchEventHandler(Quen::ZNEvent& evt) {
    switch (evt.type) {
        case Quen::ZNEvent::TOUCH_BEGIN:
            if (buttonState != BUTTON_STATE::ACTIVATE) Show(BUTTON_STATE::ACTIVATE, activate);
            return true;
        case Quen::ZNEvent::TOUCH_END:
        case Quen::ZNEvent::TOUCH_CANCEL:
        case Quen::ZNEvent::RESET:
            // A release goes to idle even if hover preceded the press; it takes another HOVER
            // event to show hover again.
            if (buttonState != BUTTON_STATE::IDLE) Show(BUTTON_STATE::IDLE, idle);
            return true;
        case Quen::ZNEvent::HOVER:
            if (buttonState != BUTTON_STATE::HOVER) Show(BUTTON_STATE::HOVER, hover);
            return true;
        default:
            return false;
    }
}

}  // namespace town
