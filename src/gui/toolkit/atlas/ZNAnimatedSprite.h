// A flip-book sprite whose frames are a grid over the whole texture of its material.
#pragma once

#include "gui/toolkit/atlas/FlipbookSprite.h"
#include "gui/toolkit/atlas/ZNSprite.h"

namespace town {

class ZNAnimatedSprite : public FlipbookSprite<ZNSprite> {
  public:
    // A new array (x, 1 - y), (x + w, 1 - y), (x, 1 - (y + h)), (x + w, 1 - (y + h)) of the
    // frame's rectangle, which is in fractions of the texture.
    UVArray FrameUVs(int32_t frame) override;

  protected:
    platform::Rect FrameRect(int32_t row, int32_t column) override;
};

}  // namespace town
