/*
 * Keeps an on/off flag and mirrors it in the parent atlas sprite's frame; taps and Load both go
 * through TurnOn and TurnOff, so flag and frame change together.
 */
#include "gui/toolkit/widgets/ToggleButton.h"

#include "gui/toolkit/atlas/ZNAtlasSprite.h"

namespace town {

ZNAtlasSprite* ToggleButton::AtlasParent() { return dynamic_cast<ZNAtlasSprite*>(parent()); }

void ToggleButton::TurnOn() {
    // Without an atlas sprite as parent only the flag changes.
    if (ZNAtlasSprite* sprite = AtlasParent()) sprite->SetUVs(enabledSprite);
    buttonEnabled = true;
}

void ToggleButton::TurnOff() {
    if (ZNAtlasSprite* sprite = AtlasParent()) sprite->SetUVs(disabledSprite);
    buttonEnabled = false;
}

void ToggleButton::Load() {
    if (ZNAtlasSprite* sprite = AtlasParent()) {
        enabledSprite = *sprite->LoadSpriteFromAtlas(enabledSprite.name, sprite->atlasIndex);
        disabledSprite = *sprite->LoadSpriteFromAtlas(disabledSprite.name, sprite->atlasIndex);
    }
    // Comes after the lookup so that the sprite gets the frame just loaded; the flag keeps its
    // value.
    if (buttonEnabled)
        TurnOn();
    else
        TurnOff();
}

bool ToggleButton::TouchEventHandler(Quen::ZNEvent& evt) {
    if (evt.type != Quen::ZNEvent::TAP) return false;
    if (buttonEnabled)
        TurnOff();
    else
        TurnOn();
    return true;
}

}  // namespace town
