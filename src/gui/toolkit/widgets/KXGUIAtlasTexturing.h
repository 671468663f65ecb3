// The steps the atlas image and the atlas button share to show an atlas frame or a loose texture.
#pragma once

#include <memory>
#include <string>

#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Vector2.h"

namespace town {

namespace Quen {
class AtlasCoords;
}

class KXGUIElement;
class ZNAtlasSprite;

class KXGUIAtlasTexturing {
  public:
    // The size a found frame gives with resizing on, from the current size: scaled by the
    // trimmed share of the source; fitted into the current size (then, with scalePixel >= 1,
    // its larger side made scalePixel); else the frame's own size.
    static platform::Vector2 FrameSize(const Quen::AtlasCoords& coords, platform::Vector2 current,
                                       bool toTrimmed, bool toFit, float scalePixel);
    // The texture's size scaled to fit into the current size.
    static platform::Vector2 FitInto(platform::Vector2 current, platform::Vector2 texture);
    // The loose portrait texture of a base name, from "Textures/Atlases/Portraits/" and
    // "Textures/Atlases/Obj_Portraits/" (in that order, or the other way round).
    static std::shared_ptr<platform::Texture> LoadPortrait(const std::string& base,
                                                           bool objectPortraitsFirst);
    // The sprite shows a stand-alone texture (the library's by name when none is given) through
    // its own copy of the library's material prototype; none left shows nothing.
    static void SetTextureFromLibrary(KXGUIElement& owner, ZNAtlasSprite& sprite,
                                      const std::string& name,
                                      std::shared_ptr<platform::Texture> texture);
    // The sprite shows the found frame: through the shared atlas material, or, for an atlas
    // that draws its frames from stand-alone textures (it has no material), through the
    // frame's own texture from the owner's library.
    static void ShowFound(KXGUIElement& owner, ZNAtlasSprite& sprite,
                          const ZNTextureLibrary::FoundMaterial& found);
    // Whether the library's atlas at the index draws its frames from stand-alone textures;
    // false, quietly, without such an atlas.
    static bool UsesSingleTextures(ZNTextureLibrary* library, int32_t index);
    // The view's library of the element; null without a view or library.
    static ZNTextureLibrary* LibraryOf(KXGUIElement& owner);
};

}  // namespace town
