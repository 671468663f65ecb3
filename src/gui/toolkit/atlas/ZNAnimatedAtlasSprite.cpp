// Frames of an animated atlas sprite in atlas pixels, from its atlas frame's corner.
#include "gui/toolkit/atlas/ZNAnimatedAtlasSprite.h"

#include "foundation/MVUtils.h"

namespace town {

using platform::Rect;

void ZNAnimatedAtlasSprite::Load() {
    if (!sprite) {
        MVUtils::ErrorLog(Value("null sprite being assembled: " + name()));
        return;
    }
    if (sprite->name.empty()) {
        // The base AssembleMesh draws the plain quad, and returning here skips the flip-book
        // loading.
        sprite = LoadEmptySprite();
        ZNAtlasSprite::AssembleMesh();
        return;
    }
    // Renews the record before the flip-book part loads, as FrameRect takes the grid's origin from
    // it.
    LoadSprite();
    FlipbookSprite::Load();
}

// With the origin at (100, 40) and frames of 32 x 32, row 1, column 2 gives (164, 72, 32, 32).
Rect ZNAnimatedAtlasSprite::FrameRect(int32_t row, int32_t column) {
    const Rect& origin = sprite->coords;
    return Rect(origin.x + static_cast<float>(column) * frameLayout.size.x,
                origin.y + static_cast<float>(row) * frameLayout.size.y, frameLayout.size.x,
                frameLayout.size.y);
}

UVArray ZNAnimatedAtlasSprite::FrameUVs(int32_t frame) {
    if (!FrameExists(frame)) return nullptr;
    // Overwrites the shared array, so uvs returned for an earlier frame change as well.
    BuildUVs((*frames)[static_cast<size_t>(frame)], textureSize, *uvs);
    return uvs;
}

}  // namespace town
