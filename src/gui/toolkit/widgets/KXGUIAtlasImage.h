// A GUI image that shows a named frame of a texture atlas, or a loose portrait texture.
#pragma once

#include <memory>
#include <string>

#include "gui/toolkit/widgets/KXGUIImage.h"

namespace town {

namespace platform {
class Texture;
}

class ZNAtlasSprite;

// Its sprite is an atlas sprite. Names that no atlas holds fall back to the portrait textures.
class KXGUIAtlasImage : public KXGUIImage {
  public:
    KXGUIAtlasImage() = default;

    // A new "KXGUIAtlasImage_<n>" object with an atlas image, then Initialize.
    static std::shared_ptr<KXGUIAtlasImage> Create(KXGUIElement* parent, platform::Rect size,
                                                   const std::string& asset);

    // Parents the image and gives it a new atlas sprite at the rect's pixel position showing the
    // asset (from the library for a single-texture atlas), sized to the rect unless its width or
    // height is -1, then the frame's own size.
    void Initialize(KXGUIElement* parent, const platform::Rect& rect,
                    const std::string& asset) override;

    // The full form with every option off.
    void SetTextureFromAtlas(const std::string& name);
    // Shows the named frame; the name already shown changes nothing. With `resize` the size
    // follows the frame: its trimmed share, fitted into the current size (a frame of at most
    // 2500 square pixels keeps its own size with keepSmallSize; scalePixel >= 1 then makes the
    // larger side scalePixel), else its own size. A name in no atlas shows its portrait.
    void SetTextureFromAtlas(const std::string& name, bool resize, bool resizeToTrimmed,
                             bool resizeToFit, bool keepSmallSize, bool explanationDialog,
                             float scalePixel);
    // Shows a stand-alone texture (the library's of that name when none is given).
    void SetTextureFromLibrary(const std::string& name, std::shared_ptr<platform::Texture> texture);
    // The frame of the path's file name when an atlas holds it, else the loose texture or
    // material at the path.
    void SetTextureFromSearch(const std::string& path);
    void SetTextureFromTexturePath(const std::string& path) override;
    void SetTextureFromMaterialPath(const std::string& path) override;

    // The sprite seen as an atlas sprite; null when it is another kind or missing.
    ZNAtlasSprite* atlasSprite();
    // The frame's own size.
    platform::Vector2 ResetSize();
    // A named frame is shrunk from its rectangle's size; an unnamed one as a plain image.
    platform::Vector2 ScaleToMaxSize(float pixels) override;
    // An atlas image never takes a loose texture: always fails with a not-implemented error.
    void SetTexture(const std::shared_ptr<platform::Texture>& t) override;

  private:
    // Empty coordinates, then a reload: the whole texture shows.
    void ShowWholeTexture();
};

}  // namespace town
