// A text sprite whose font image sits inside a texture atlas: glyph rectangles
// are moved into the font image's frame and given a margin.
#pragma once

#include "gui/toolkit/atlas/ZNTextSprite.h"

namespace town {

class ZNTextAtlasSprite : public ZNTextSprite {
  public:
    // The glyph moved by the frame's corner; Cyrillic fonts move back 4 pixels,
    // the others get a one-pixel margin on every side.
    Quen::FontAtlas::CharData GetCharOffset(int32_t chr, Quen::FontAtlas& font) override;
};

}  // namespace town
