// The GUI's texture library: the program-wide map from sprite name to its atlas and frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gui/toolkit/AtlasAndCoords.h"
#include "platform/engine/Texture.h"

namespace town {

class ZNTextureLibrary {
  public:
    // One registered sprite name: its atlas and frame, and the frame's counted stand-alone
    // texture.
    class TextureTracker {
      public:
        TextureTracker() = default;
        explicit TextureTracker(Quen::AtlasAndCoords atlasAndCoords)
            : atlasAndCoords(std::move(atlasAndCoords)) {}

        Quen::AtlasAndCoords atlasAndCoords;
        std::shared_ptr<platform::Texture> texture;
        int32_t count = 0;
    };

    using TextureMap = std::unordered_map<std::string, TextureTracker>;

    // The sprite-name map of the whole program, filled by the atlases' AddAllTextureCoords.
    static TextureMap textures;

    // The atlas and frame of a sprite name (extension dropped by ActualName); an unregistered
    // name logs "Failed to find sprite coordinates: " + spriteName and gives none.
    static std::optional<Quen::AtlasAndCoords> GetAtlasCoords(std::string_view spriteName);
    // Whether the name (extension dropped) is registered.
    static bool HasAtlasCoords(std::string_view spriteName);
    // A name longer than three characters whose fourth-last character is "." without its last
    // four characters (shop_icon.png -> shop_icon); any other name (a.jpeg, "") unchanged.
    static std::string ActualName(std::string_view name);
};

}  // namespace town
