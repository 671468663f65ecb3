// A flip-book sprite whose frames are a grid starting at the top-left corner of one atlas frame.
#pragma once

#include "gui/toolkit/atlas/FlipbookSprite.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"

namespace town {

class ZNAnimatedAtlasSprite : public FlipbookSprite<ZNAtlasSprite> {
  public:
    // Without a frame record logs "null sprite being assembled: <object>" and stays unloaded; a
    // record of empty name shows the whole texture and builds no frames.
    void Load() override;
    // The frame's uvs (its rectangle is in atlas pixels, y down) written into the sprite's own
    // uvs array, which is returned.
    UVArray FrameUVs(int32_t frame) override;

  protected:
    platform::Rect FrameRect(int32_t row, int32_t column) override;
};

}  // namespace town
