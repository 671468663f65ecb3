// The metadata of a texture atlas description: image, pixel size, name, alpha mode and scale.
#pragma once

#include <optional>
#include <string>

#include "foundation/Value.h"
#include "foundation/mtools/BinaryReader.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace town::Quen {

class AtlasMetaData {
  public:
    AtlasMetaData() = default;
    // From the "meta" object of the JSON hash form: "image", "name", "premultipliedAlpha",
    // "scale" and "size" must all be present (else key not found); a null "size" leaves size
    // zero; "premultipliedAlpha" must be a bool.
    explicit AtlasMetaData(const DictPtr& metaData);
    // The compiled form after its version: name, image, premultiplied alpha, size and scale.
    explicit AtlasMetaData(BinaryReader& reader);

    std::optional<std::string> image;
    // Width and height are the atlas's pixel size.
    platform::Rect size;
    std::optional<std::string> name;
    bool premultipliedAlpha = false;
    float scale = 0.0f;
    // (1 / width, 1 / height), computed when the metadata is read.
    platform::Vector2 invScale;
};

}  // namespace town::Quen
