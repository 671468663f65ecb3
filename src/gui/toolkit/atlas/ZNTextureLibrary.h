// The GUI's texture library: a component holding the configured atlases and fonts, the
// program-wide map from sprite name to its atlas and frame, and counted stand-alone textures.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gui/toolkit/atlas/AtlasAndCoords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Texture.h"
#include "platform/engine/resources/TextAsset.h"

namespace town::Quen {
class TextureAtlas;
class FontAtlas;
}  // namespace town::Quen

namespace town {

class ZNTextureLibrary : public platform::Component {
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

    // What FindSpriteMaterial gives: index -1 and nothing else for an unregistered name.
    struct FoundMaterial {
        std::shared_ptr<platform::Material> material;
        ZNTextureLibrary* lib = nullptr;
        int32_t index = -1;
        std::string name;
        std::shared_ptr<Quen::AtlasCoords> coords;
    };

    using TextureMap = std::unordered_map<std::string, TextureTracker>;

    // Configured with the GUI's templates.
    std::vector<std::shared_ptr<Quen::TextureAtlas>> textureAtlases;
    std::vector<std::shared_ptr<platform::TextAsset>> fontMaps;
    // Their order is the font index text sprites keep.
    std::vector<std::shared_ptr<Quen::FontAtlas>> fontAtlases;
    // Copied by atlas images that show a stand-alone texture.
    std::shared_ptr<platform::Material> materialPrototype;
    bool initializing = false;
    // Set by dialog screens while they show; nothing here depends on it.
    bool bShowingDialog = false;

    // The sprite-name map of the whole program, filled by the atlases' AddAllTextureCoords.
    static TextureMap textures;
    // The configured atlases of the most recently started library.
    static std::vector<std::shared_ptr<Quen::TextureAtlas>> atlases;

    // The atlas and frame of a sprite name (extension dropped by ActualName); an unregistered
    // name logs "Failed to find sprite coordinates: " + spriteName and gives none.
    static std::optional<Quen::AtlasAndCoords> GetAtlasCoords(std::string_view spriteName);
    // Whether the name (extension dropped) is registered.
    static bool HasAtlasCoords(std::string_view spriteName);
    // A name longer than three characters whose fourth-last character is "." without its last
    // four characters (shop_icon.png -> shop_icon); any other name (a.jpeg, "") unchanged.
    static std::string ActualName(std::string_view name);
    // The material of the first started atlas whose name or FullName is the name.
    static std::shared_ptr<platform::Material> AtlasMaterial(const std::string& name);

    // Loads every configured atlas, registers the sprite-map atlases' frames, adds a font
    // atlas for each font map without one (by name order) and loads the fonts.
    void LoadAtlases();
    FoundMaterial FindSpriteMaterial(const std::string& asset);
    // The frame's stand-alone texture ("_lr" copy first below High detail), counted; raises
    // KeyNotFoundException "Texture Not Found: " + name ("NULL" for an empty name).
    std::shared_ptr<platform::Texture> LoadTexture(const std::string& name);
    // Gives one use back; the last releases the texture.
    void UnLoadTexture(const std::string& name);
    void incrementTextureDuplicates(const std::string& name);
    void LoadAtlasResources(const std::string& name);
    bool UnloadAtlasResources(const std::string& name);
    [[noreturn]] static void ThrowTextureNotFoundException(const std::string& name);

    // Makes the library's type and fields known to templates (once).
    static void RegisterComponentType();

    void Awake() override;
    void Start() override { initializing = false; }
};

}  // namespace town
