#include "gui/toolkit/atlas/ZNTextAtlasSprite.h"

#include "foundation/MVUtils.h"

namespace town {

Quen::FontAtlas::CharData ZNTextAtlasSprite::GetCharOffset(int32_t chr, Quen::FontAtlas& font) {
    Quen::FontAtlas::CharData glyph = font.Item(static_cast<char16_t>(chr));
    if (!sprite) {
        // Only logged: before the first activation there is no frame to move the
        // glyph into.
        MVUtils::ErrorLog(Value("sprite isn't initialized for " + name()));
        return glyph;
    }
    glyph.size.x += sprite->coords.x;
    glyph.size.y += sprite->coords.y;
    if (font.filename().value_or("").find("cyrillic") != std::string::npos) {
        glyph.size.x -= 4.0f;
        glyph.size.y -= 4.0f;
    } else {
        glyph.size.x -= 1.0f;
        glyph.size.y -= 1.0f;
        glyph.size.width += 2.0f;
        glyph.size.height += 2.0f;
    }
    return glyph;
}

}  // namespace town
