// A texture atlas: many sprite frames in one texture, read from an atlas description.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/toolkit/AtlasCoords.h"
#include "gui/toolkit/AtlasMetaData.h"
#include "gui/toolkit/ZNTextureLibrary.h"

namespace town::Quen {

// Atlases are shared: make them with std::make_shared, since registered frames refer back to
// their atlas.
class TextureAtlas : public std::enable_shared_from_this<TextureAtlas> {
  public:
    using FrameMap = tsl::ordered_map<std::string, std::shared_ptr<AtlasCoords>>;

    TextureAtlas() = default;
    virtual ~TextureAtlas() = default;

    // A new atlas from JSON text in the hash form: optional "frames" (name -> frame object)
    // and "meta". Frame names lose a four-character ".xxx" ending; a later frame whose stripped
    // name repeats an earlier one replaces it in place. Malformed text is a format error; a
    // missing frame or metadata key, a non-bool flag or a null meta name fails the whole load.
    static std::shared_ptr<TextureAtlas> LoadJsonAtlas(std::string_view json);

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
    AtlasMetaData meta;
    FrameMap frames;
    // The same frames in description order.
    std::vector<std::shared_ptr<AtlasCoords>> frameArray;

  private:
    void ReadJson(const DictPtr& data);

    std::optional<std::string> fullName_;
    std::optional<std::string> fullTexturePath_;
};

}  // namespace town::Quen
