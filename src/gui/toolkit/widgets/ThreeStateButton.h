// A button that shows idle, hover and press by switching the parent atlas
// sprite's frame.
#pragma once

#include <cstdint>

#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/widgets/BaseButton.h"

namespace town {

class ZNAtlasSprite;

class ThreeStateButton : public BaseButton {
  public:
    enum class BUTTON_STATE : int32_t { IDLE = 0, HOVER = 1, ACTIVATE = 2 };

    int32_t atlasIndex = 0;
    Quen::SpriteCoordinates idle;
    Quen::SpriteCoordinates hover;
    Quen::SpriteCoordinates activate;
    BUTTON_STATE buttonState = BUTTON_STATE::IDLE;

    // Looks the three frames up in atlas atlasIndex; not queued by the enable
    // hook.
    void Load() override;
    bool TouchEventHandler(Quen::ZNEvent& evt) override;

  private:
    void Show(BUTTON_STATE state, const Quen::SpriteCoordinates& frame);
};

}  // namespace town
