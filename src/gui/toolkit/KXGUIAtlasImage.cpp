/*
 * Sizes an image from its atlas frame: the sprite is cast on each call, and a sprite of another
 * kind gives a zero size in ResetSize and plain-image scaling in ScaleToMaxSize.
 */
#include "gui/toolkit/KXGUIAtlasImage.h"

#include "foundation/NotImplementedException.h"
#include "gui/toolkit/SpriteCoordinates.h"
#include "gui/toolkit/ZNAtlasSprite.h"

namespace town {

ZNAtlasSprite* KXGUIAtlasImage::atlasSprite() { return dynamic_cast<ZNAtlasSprite*>(sprite()); }

platform::Vector2 KXGUIAtlasImage::ResetSize() {
    ZNAtlasSprite* picture = atlasSprite();
    return picture ? picture->ResetSize() : platform::Vector2();
}

platform::Vector2 KXGUIAtlasImage::ScaleToMaxSize(float pixels) {
    ZNAtlasSprite* picture = atlasSprite();
    // Each test guards the dereference after it, so the frame rectangle below is read only for a
    // named frame.
    if (!picture || !picture->sprite || picture->sprite->name.empty())
        return KXGUIImage::ScaleToMaxSize(pixels);
    const platform::Rect& frameRect = picture->sprite->coords;
    return FitAndSet(platform::Vector2(frameRect.width, frameRect.height), pixels);
}

void KXGUIAtlasImage::SetTexture(const std::shared_ptr<platform::Texture>& /*t*/) {
    throw NotImplementedException("KXGUIAtlasImage.SetTexture is not supported");
}

}  // namespace town
