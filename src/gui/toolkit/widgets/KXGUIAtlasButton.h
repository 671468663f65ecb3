// A button showing atlas frames, with pictures attached by asset name; also built in code.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/KXGUIButton.h"

namespace town {

class KXGUIAtlasImage;
class ZNAtlasSprite;

// A name that no atlas holds shows a portrait only while the sprite's atlas uses single
// textures; otherwise nothing happens.
class KXGUIAtlasButton : public KXGUIButton {
  public:
    // The attached pictures by asset name.
    std::map<std::string, std::shared_ptr<KXGUIAtlasImage>> images;

    KXGUIAtlasButton() = default;

    // A new "KXAtlasButton_<n>" object with an atlas button, then Initialize.
    static std::shared_ptr<KXGUIAtlasButton> Create(KXGUIElement* parent, float x, float y, float w,
                                                    float h, const std::string& imageAsset);

    // Parents the button, adds a rectangle touch body of the rect's size and a tap button at
    // the rect's pixel position, binds both as the button's, then attaches the picture.
    void Initialize(KXGUIElement* parent, const platform::Rect& rect,
                    const std::string& imageAsset) override;
    // A new atlas image of the asset at the button's origin, kept under the asset's name.
    std::shared_ptr<KXGUIAtlasImage> AttachImage(const std::string& asset);

    // The sprite seen as an atlas sprite; null when it is another kind or missing.
    ZNAtlasSprite* atlasSprite();
    // The sprite shares the found material and shows the found frame.
    void SetTextureFromFound(const ZNTextureLibrary::FoundMaterial& found);
    using KXGUIButton::SetTexture;
    // The frame of the name when an atlas holds it; otherwise nothing.
    void SetTexture(const std::string& name);
    // The full form with every option off.
    void SetTextureFromAtlas(const std::string& name);
    // As the atlas image's, without keepSmallSize (a frame always fits) and explanation
    // dialogs; portraits come from "Obj_Portraits" first, and only for single-texture atlases.
    void SetTextureFromAtlas(const std::string& name, bool resize, bool resizeToTrimmed,
                             bool resizeToFit, float scalePixel);
    // Shows a stand-alone texture (the library's of that name when none is given).
    void SetTextureFromLibrary(const std::string& name, std::shared_ptr<platform::Texture> texture);
    // A named frame is shrunk from its rectangle's size; an unnamed one as a plain image.
    platform::Vector2 ScaleToMaxSize(float pixels) override;
};

}  // namespace town
