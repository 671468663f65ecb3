// A texture atlas: many sprite frames in one texture, read from an atlas description.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mtools/BinaryReader.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/AtlasMetaData.h"
#include "gui/toolkit/atlas/ILoadable.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Material.h"
#include "platform/engine/Rect.h"

namespace town::Quen {

// Atlases are shared: make them with std::make_shared, since registered frames refer back to
// their atlas.
class TextureAtlas : public std::enable_shared_from_this<TextureAtlas>, public ILoadable {
  public:
    using FrameMap = tsl::ordered_map<std::string, std::shared_ptr<AtlasCoords>>;

    TextureAtlas() = default;
    virtual ~TextureAtlas() = default;

    // A new atlas from JSON text in the hash form: optional "frames" (name -> frame object)
    // and "meta". Frame names lose a four-character ".xxx" ending; a later frame whose stripped
    // name repeats an earlier one replaces it in place. Malformed text is a format error; a
    // missing frame or metadata key, a non-bool flag or a null meta name fails the whole load.
    static std::shared_ptr<TextureAtlas> LoadJsonAtlas(std::string_view json);

    // Reads the compiled description named by jsonFileName (downloaded first, then built in; a
    // localised one first when the language is not English) and takes its frames and metadata;
    // the configured name stays. A failure is logged and leaves the atlas without frames.
    void Load() override;

    // The frame of a sprite name (extension dropped); the description is loaded first when the
    // atlas has no frames yet. None when there is no such frame.
    std::shared_ptr<AtlasCoords> Item(std::string_view spriteName);
    // The frame's texture rectangle in uv space: u from x / W, v from (H - y - h) / H.
    void GetUVs(const AtlasCoords& coords, platform::Rect& rect) const;
    // Maps frame-relative coordinates (0..1) into the atlas.
    void AdjustUVsToFrame(const AtlasCoords& coords, float& u0, float& u1, float& v0,
                          float& v1) const;

    // The material, loaded on the first request.
    std::shared_ptr<platform::Material> GetAtlasMaterial();
    // Nothing for a single-texture atlas. A "localized_" name first becomes the current
    // language's; then the downloaded bundles (level-of-detail name), then the built-in
    // "Materials/lod/" variants through TextureLibrarian.
    void LoadMaterial();
    // Re-binds the material to the shader now found under its shader's name.
    void RefreshMaterial();
    // Releases the material's listed textures (or its main texture) and forgets the material,
    // so the next request loads it again.
    void UnloadAtlasResources();
    // Starts localisation on the downloaded content folder when no language is chosen yet.
    static void RefreshLanguages();

    // One "str" of the compiled form: a length byte and that many single-byte characters.
    static std::string _ReadString(BinaryReader& reader);

    // Registers every frame, in frameArray order, under its name; a name already present logs
    // "Atlas texture " + name + " is a duplicate. Textures must have unique names." and keeps
    // the first registration.
    void AddAllTextureCoords(ZNTextureLibrary::TextureMap& textureData);

    // "Materials/lod/" + jsonFileName, computed once; a description read into this atlas sets
    // it to "Materials/lod/" + name instead.
    const std::string& FullName();
    // "Textures/Atlases/" + texturePathName, computed once.
    const std::string& FullTexturePath();

    std::string name;
    std::string jsonFileName;
    std::string texturePathName;
    bool addToSpriteMap = false;
    // Loaded on first request.
    std::shared_ptr<platform::Material> material;
    // Material texture properties released on unload.
    std::vector<std::string> materialTextures;
    AtlasMetaData meta;
    // The frames are drawn from stand-alone textures; the atlas has no shared material.
    bool useSingleTexture = false;
    FrameMap frames;
    // The same frames in description order.
    std::vector<std::shared_ptr<AtlasCoords>> frameArray;

  private:
    // Loads the description when there are no frames yet; false when there still are none.
    bool BuildDictionary();
    // The compiled description's bytes: downloaded, then built in, a localised one first;
    // raises when there is none.
    static std::vector<uint8_t> ReadDescription(const std::string& file);
    void ReadCompiled(BinaryReader& reader);
    void ReadJson(const DictPtr& data);

    std::optional<std::string> fullName_;
    std::optional<std::string> fullTexturePath_;
};

}  // namespace town::Quen
