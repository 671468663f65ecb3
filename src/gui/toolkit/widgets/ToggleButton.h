// An on/off switch: each tap flips it and shows the frame of the new state on
// the parent atlas sprite.
#pragma once

#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/widgets/BaseButton.h"

namespace town {

class ZNAtlasSprite;

class ToggleButton : public BaseButton {
  public:
    Quen::SpriteCoordinates enabledSprite;
    Quen::SpriteCoordinates disabledSprite;
    bool buttonEnabled = true;

    void TurnOn();
    void TurnOff();

    bool NeedsLoad() const override { return true; }
    // Looks both frames up in the parent sprite's atlas, then shows the current
    // state.
    void Load() override;
    bool TouchEventHandler(Quen::ZNEvent& evt) override;

  private:
    ZNAtlasSprite* AtlasParent();
};

}  // namespace town
