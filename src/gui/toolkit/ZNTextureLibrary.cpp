// Sprite-name lookups of the GUI texture library.
#include "gui/toolkit/ZNTextureLibrary.h"

#include "foundation/MVUtils.h"

namespace town {

ZNTextureLibrary::TextureMap ZNTextureLibrary::textures;

std::optional<Quen::AtlasAndCoords> ZNTextureLibrary::GetAtlasCoords(std::string_view spriteName) {
    // The key is cut first, so "shop_icon" and "shop_icon.png" reach the same entry; names have to
    // be registered without their extension to be found.
    auto it = textures.find(ActualName(spriteName));
    if (it == textures.end()) {
        MVUtils::ErrorLog(Value("Failed to find sprite coordinates: " + std::string(spriteName)));
        return std::nullopt;
    }
    return it->second.atlasAndCoords;
}

bool ZNTextureLibrary::HasAtlasCoords(std::string_view spriteName) {
    return textures.find(ActualName(spriteName)) != textures.end();
}

std::string ZNTextureLibrary::ActualName(std::string_view name) {
    // The length test comes first because size() - 4 is unsigned and would wrap for a shorter
    // name. Only one ending goes: "a.b.png" gives "a.b".
    if (name.size() > 3 && name[name.size() - 4] == '.') name.remove_suffix(4);
    return std::string(name);
}

}  // namespace town
