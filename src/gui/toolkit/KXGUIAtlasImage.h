// A GUI image that shows a named frame of a texture atlas.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gui/toolkit/KXGUIImage.h"

namespace town {

namespace platform {
class Texture;
}

class ZNAtlasSprite;

// Its sprite is an atlas sprite; the frame it is told to show is kept until drawing a frame by
// name joins.
class KXGUIAtlasImage : public KXGUIImage {
  public:
    KXGUIAtlasImage() = default;

    // The image shows the named atlas frame from now on.
    void SetTextureFromAtlas(const std::string& frameName) { frame = frameName; }
    // The frame last set; none before the first.
    const std::optional<std::string>& Frame() const { return frame; }

    // The sprite seen as an atlas sprite; null when it is another kind or missing.
    ZNAtlasSprite* atlasSprite();
    // The frame's own size.
    platform::Vector2 ResetSize();
    // A named frame is shrunk from its rectangle's size; an unnamed one as a plain image.
    platform::Vector2 ScaleToMaxSize(float pixels) override;
    // An atlas image never takes a loose texture: always fails with a not-implemented error.
    void SetTexture(const std::shared_ptr<platform::Texture>& t);

  private:
    std::optional<std::string> frame;
};

}  // namespace town
