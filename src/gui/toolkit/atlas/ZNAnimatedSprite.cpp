// Frames of an animated sprite as fractions of its texture.
#include "gui/toolkit/atlas/ZNAnimatedSprite.h"

namespace town {

using platform::Rect;
using platform::Vector2;

// Needs a texture size other than zero. A 256 x 128 texture with 64 x 64 frames gives fw 0.25 and
// fh 0.5, so row 1, column 2 is (0.5, 0.5, 0.25, 0.5).
Rect ZNAnimatedSprite::FrameRect(int32_t row, int32_t column) {
    const float fw = frameLayout.size.x / textureSize.x;
    const float fh = frameLayout.size.y / textureSize.y;
    return Rect(static_cast<float>(column) * fw, static_cast<float>(row) * fh, fw, fh);
}

UVArray ZNAnimatedSprite::FrameUVs(int32_t frame) {
    if (!FrameExists(frame)) return nullptr;
    const Rect& f = (*frames)[static_cast<size_t>(frame)];
    // Rows count downwards while v grows upwards, hence the 1 - y. The rectangle (0.5, 0.5, 0.25,
    // 0.5) spans u 0.5 to 0.75 and v from 0.5 down to 0.
    return std::make_shared<std::vector<Vector2>>(std::vector<Vector2>{
        Vector2(f.x, 1.0f - f.y), Vector2(f.x + f.width, 1.0f - f.y),
        Vector2(f.x, 1.0f - (f.y + f.height)), Vector2(f.x + f.width, 1.0f - (f.y + f.height))});
}

}  // namespace town
